#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KMArrange;
class KMComline;

// Corrects the grain line of a placed piece on the marker: a click on its
// first end slides that end along the line, on its second end swings the
// second end, on the line between moves it whole; the next click (or a
// right click) ends the edit. An edit survives a change of tool and goes on
// when the tool is current again, but only while the group it began on is
// still the first selected one. No undo snapshot.
class KToolMSiLiu : public KMBaseTool {
public:
    static constexpr unsigned kId = 5007;
    static constexpr unsigned kCursorNoBed = 10013;
    // The cursors of the three grips: first end, second end, the line.
    static constexpr unsigned kCursorGrip0 = 6030;
    enum Grip { kFirstEnd = 0, kSecondEnd = 1, kWholeLine = 2 };

    explicit KToolMSiLiu(KMScrollView& view);

    void Enter() override {}
    void Exit() override {}
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    int Delete() override { return 1; }
    using KMBaseTool::Command;
    virtual int Command(unsigned) { return 1; }

    bool IsEditing() const { return !m_points.empty(); }
    int GetGrip() const { return m_grip; }

private:
    // The grain line being edited: the one of the group the edit began on,
    // while that group is the first selected; else null.
    KMComline* EditedLine() const;
    void EndEdit();

    int m_grip = kFirstEnd;
    // Empty when idle; else the last pointer position and where the edit
    // began.
    std::vector<KPoint> m_points;
    // The group the edit began on; compared with the selection, never read
    // unless it is still the first selected.
    const KMArrange* m_group = nullptr;
};
