#pragma once

#include <cstdint>
#include <vector>

#include "drafttools/piece/kannotationtool.h"
#include "pattern/model/kzhikoulinedata.h"

// Facing lines of the current piece: a point, then a point on the clean
// outline, give the stretch of the outline the facing line follows; the
// facing-line dialog gives its width and end trims. A click selects a
// facing line (Shift or Ctrl toggles); a double click edits the selected
// ones together; Delete removes them.
class KToolPATZhikou : public KAnnotationTool<KZhiKouLineData> {
public:
    static constexpr unsigned kCommandId = 5131;
    // A new facing line's width (mm) and trims until the dialog says.
    static constexpr double kNewWidth = 10.0;
    static constexpr int kNewTrim = 1;

    KToolPATZhikou(KDocument* document, KScrollView* view);
    ~KToolPATZhikou() override;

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
    // From the first picked point to the end point of the outline.
    void AddLine(KPattern* piece, KPoint* end);
};
