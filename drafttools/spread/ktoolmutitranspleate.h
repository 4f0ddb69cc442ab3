#pragma once

#include <vector>

#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/spread/kspreadpicktool.h"

class KData;
class KPoint;

// A leg or target of a dart transfer: the picked point, where it goes as
// the end of the section before it (arrival) and where the section after it
// starts (departure), where it was placed into and found in the outline's
// element list, and the ratio of the section after it.
struct TaransInfo {
    KPoint* point = nullptr;
    KPoint* arrival = nullptr;
    KPoint* departure = nullptr;
    int placed = -1;
    int index = -1;
    KData* ratio = nullptr;
};

// Moves a dart (apex, legs L1 and L2) to target points of the outline: the
// sections between the targets and L1 turn about the apex by growing shares
// of the dart angle, a new dart of one share opening at each target; with
// the whole angle shared out the dart at L1-L2 closes. The result is a new
// piece "多省转移".
class KToolMutiTransPleate : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 5109;

    KToolMutiTransPleate(KDocument* document, KScrollView* view);

    // Always idle, so a click in another piece switches pieces even while
    // picking.
    int IsIdeal() override { return 1; }
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Five or more entries commit; the picks always go.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The new piece; 1 when made.
    int AddToDocument() override;

    // After which record (in record order) element `index` lies: scanning
    // from the second last record down, the first whose index is below it
    // (direction 0 or less) or above it (positive); 0 with -1 when none.
    static int IsOnSegmTrans(int& out, const std::vector<TaransInfo>& records, int index,
                             int direction);
    // The record whose point is the point; -1 when none.
    static void FindReplacePoint(int& out, const std::vector<TaransInfo>& records,
                                 const KPoint* point);
    // Positive direction: by index descending; else ascending with the first
    // record moved last. 1.
    static int SortInfo(std::vector<TaransInfo>& records, int direction);
};

// The list rebuilt to start (and end) at the first occurrence of the point,
// without adjacent repeats; 0, the list unchanged, when the point is not in
// it.
int RotateOutlineToPoint(KOutlineList& list, KPoint* point);
