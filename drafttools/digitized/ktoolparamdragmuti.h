#pragma once

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

// Moves points of a digitized piece by a typed offset: a press on a point
// starts a drag, the second press (on a target point or anywhere) proposes
// the offset "横向", "纵向" in the two-value dialog and moves the picked point,
// with every point selected by the tool's box, by the confirmed values. A
// press beside the points opens the box, whose release selects the reference
// points inside it (Shift or Ctrl toggles them).
class KToolParamDragMuti : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5123;

    KToolParamDragMuti(KDocument* document, KScrollView* view);
    ~KToolParamDragMuti() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    bool IsBoxOpen() const { return m_bBox; }
    const KPickList& Picks() const { return m_arrObject; }

protected:
    // The single-point form: no box and no selection.
    KToolParamDragMuti(KDocument* document, KScrollView* view, bool single);

private:
    // The warning checks of a gesture.
    static bool CanDrag();
    // The second press: the dialog, then the move.
    void FinishDrag(const KPoint& world);
    void CloseBox();

    bool m_single = false;
    bool m_bBox = false;
    // Dragging: [picked point, moving point]; box: [corner, corner].
    KPickList m_arrObject;
};

// The single-point drag of the same family; not among the program's tools.
class KToolParamDrag : public KToolParamDragMuti {
public:
    KToolParamDrag(KDocument* document, KScrollView* view);
};
