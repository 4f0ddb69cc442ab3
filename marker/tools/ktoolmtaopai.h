#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KMArrange;
class KMBed;

// Repeats the whole marker once more turned by a half turn: every unsplit
// placed group is copied, mirrored both ways about the centre of all placed
// groups and moved by a vector picked with two clicks; the copies are then
// put where they overlap nothing and the view goes on to its next tool. The
// tool acts only while armed: from Enter until the copies are placed or the
// pick is cancelled.
class KToolMTaoPai : public KMBaseTool {
public:
    static constexpr unsigned kId = 5009;

    // Armed from the start.
    explicit KToolMTaoPai(KMScrollView& view);

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnRButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    int IsIdeal() override { return 0; }

    int IsArmed() const { return m_armed; }
    bool HasPoints() const { return !m_points.empty(); }

private:
    // The report after the copies were put down; the right-button form is
    // never used here.
    int PopBoderMessageTip(const std::vector<KMArrange*>& groups);
    // The selected bed while armed and usable, else null.
    KMBed* ActiveBed();
    // The centre of every placed group, split ones included, thousandths.
    static void Centre(const KMBed& bed, int32_t& xm, int32_t& ym);
    void Place(KMBed& bed);

    int m_armed = 0;
    // Empty, or the start and the current point.
    std::vector<KPoint> m_points;
};
