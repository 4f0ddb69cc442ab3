#pragma once

#include <vector>

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

// Binds reference points of a digitized piece to a parameter point: one
// picked point, or the reference points of a box, are bound by a press on a
// constructed point and keep their offset from it from then on. The tool
// keeps a set of selected bound points (those it bound, those double-clicked
// and, by SelectAll, all of them), which Delete unbinds after a question.
class KToolParamPoint : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5119;

    KToolParamPoint(KDocument* document, KScrollView* view);
    ~KToolParamPoint() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;
    // Unbinds the selected bound points after a question.
    int Delete() override;
    // Every bound point of the frame becomes selected.
    int SelectAll() override;

    const KPickList& Picks() const { return m_picks; }
    const std::vector<KPoint*>& Selected() const { return m_selected; }
    const KPoint* Hover() const { return m_hover; }
    bool IsBoxMode() const { return m_boxMode; }

private:
    void Select(KPoint* point);
    // Forgets selected and hover points the current frame no longer lists
    // (an undo replaces the whole layer).
    void ForgetGone();
    // The bound point under the world point, or null.
    KPoint* BoundPointAt(const KPoint& world) const;

    // The picked reference points and the rubber-band end, or the box's
    // fixed and moving corners.
    KPickList m_picks;
    std::vector<KPoint*> m_selected;  // document points, each once
    KPoint* m_hover = nullptr;
    bool m_boxMode = false;
};
