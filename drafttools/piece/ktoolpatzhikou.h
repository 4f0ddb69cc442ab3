#pragma once

#include <cstdint>
#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;
class KZhiKouLineData;

// Facing lines of the current piece: a point, then a point on the clean
// outline, give the stretch of the outline the facing line follows; the
// facing-line dialog gives its width and end trims. A click selects a
// facing line (Shift or Ctrl toggles); a double click edits the selected
// ones together; Delete removes them.
class KToolPATZhikou : public KBaseTool {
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
    int IsIdeal() override;
    int Delete() override;
    int SelectAll() override;
    int SetLType(int32_t lineType) override;
    int SetLColor(int32_t) override { return 1; }
    int SetLCut(int32_t) override { return 1; }

    const std::vector<KZhiKouLineData*>& GetSelection() const { return m_selection; }
    int GetPickCount() const { return m_picks.Count(); }

private:
    std::vector<KZhiKouLineData*> m_selection;
    KPickList m_picks;

    void AddLine(KPattern* piece, KPoint* end);
};
