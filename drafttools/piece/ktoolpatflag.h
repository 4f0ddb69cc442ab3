#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"

class KFlagData;
class KPattern;

// Marks of the current piece: a click on a point makes a notch where the
// point lies on the clean outline and an inner mark elsewhere; marks are
// selected by a click or a box (Shift or Ctrl toggles), edited in the mark
// dialog by a double click, turned towards a line or curve by a double
// click on it, and removed by Delete.
class KToolPATFlag : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5113;

    KToolPATFlag(KDocument* document, KScrollView* view);
    ~KToolPATFlag() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;
    int Delete() override;
    int SelectAll() override;

    const std::vector<KFlagData*>& GetSelection() const { return m_selection; }
    bool IsBoxOpen() const { return m_boxOpen; }

private:
    std::vector<KFlagData*> m_selection;
    // The selection box in the piece's own coordinates: the pressed corner
    // and the one following the mouse.
    bool m_boxOpen = false;
    KPoint m_anchor;
    KPoint m_moving;

    void AddMark(KPattern* piece, KPoint* point);
    // The dialog for the selected marks with that object id; whether OK.
    bool EditSelected(int objectId);
    // Every selected notch turned towards the line or curve.
    void TurnNotches(KObject* towards);
};
