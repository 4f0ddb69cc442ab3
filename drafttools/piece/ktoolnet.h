#pragma once

#include <cstdint>
#include <vector>

#include "drafttools/piece/kannotationtool.h"
#include "pattern/model/knetdata.h"

// Grids of the current piece: a press on a line or curve of the piece takes
// it as the base, the next press chooses the side, and the grid dialog
// gives the interval and the line count. A click on a grid selects it
// (Shift or Ctrl toggles); a double click edits the selected grids
// together; Delete removes them.
class KToolNet : public KAnnotationTool<KNetData> {
public:
    static constexpr unsigned kCommandId = 5130;
    // A new grid's interval (mm) and line count until the dialog says.
    static constexpr double kNewSpace = 10.0;
    static constexpr int kNewCount = 0;

    KToolNet(KDocument* document, KScrollView* view);
    ~KToolNet() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    int Delete() override;
    int SelectAll() override;
    int SetLType(int32_t lineType) override { return SetSelectionLineType(lineType); }
    int SetLColor(int32_t) override { return 1; }
    int SetLCut(int32_t) override { return 1; }

private:
    // While placing the picks hold the base, the pressed place and the
    // moving point.
    void PlaceGrid(KPattern* piece);
};
