#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/model/split/ksplitgrid.h"
#include "marker/tools/kmbasetool.h"

// Measures sections of the marker between its vertical auxiliary lines:
// left clicks pick the dimension lines drawn below the fabric (each once),
// a right click lists the picked sections with their signed total. Picks
// made against other lines than the bed's present ones are dropped.
class KToolSplitM : public KMBaseTool {
public:
    static constexpr unsigned kId = 32910;
    static constexpr unsigned kCursorOnSegment = 10031;
    static constexpr KColorRef kAllColor = KRgb(0, 0, 255);
    static constexpr KColorRef kPickedColor = KRgb(255, 0, 0);

    explicit KToolSplitM(KMScrollView& view) : KMBaseTool(view) {}
    ~KToolSplitM() override;

    void Enter() override;
    void Exit() override;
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
    int Command(unsigned) { return 1; }

    const std::vector<int>& GetPicked() const { return m_picked; }

private:
    // Takes the bed's lines when they differ from the copy (the picks go
    // with the old lines); true when they did.
    bool TakeChangedGrid(const KMBed& bed);
    // The segment under the pointer, as the lines are drawn; -1 for none.
    int SegmentAt(const KMBed& bed, KPoint world);

    KSplitGrid m_grid;
    std::vector<int> m_picked;
};
