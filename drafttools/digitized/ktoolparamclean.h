#pragma once

#include <vector>

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"
#include "pattern/grading/ksewdata.h"

class KOutlineSource;
class KPattern;
struct KSewAnswer;

// Builds inner outline lines ("内轮廓线") of a digitized piece: seam amounts
// are given edge by edge (a press on an edge of the clean outline, or a box
// over several) in the inner seam dialog and kept in the tool's own seam
// data, the lines they give are shown at once, and a double click turns
// them into curves of new digitized points, each attached to the piece as a
// mark line. The piece's own seam allowance never changes.
class KToolParamClean : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5139;
    // The cursor over an outline edge.
    static constexpr unsigned kCursorEdge = 4026;
    // Simplification of the new lines, mm.
    static constexpr double kFlatTolerance = 0.08;

    KToolParamClean(KDocument* document, KScrollView* view);
    ~KToolParamClean() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    int IsIdeal() override;
    void Copy() override {}
    int CanCopy() override { return 0; }
    // A new, reloaded or switched piece drops the records.
    int Command(unsigned command, unsigned param, int32_t value) override;

    bool IsBoxOpen() const { return !m_arrBox.IsEmpty(); }
    const KSewData& Records() const { return m_sewData; }
    // The inner lines the records give on the piece.
    std::vector<KPolyline> InnerLines(KPattern* piece);
    // The points a new line keeps: lines of 19 points or more are cut down to
    // a third of their points, of 10 to 18 to half, then every line is
    // simplified.
    static void ReduceLine(std::vector<double>& x, std::vector<double>& y);
    // One inner line made part of the piece: its points reduced, a curve
    // through them whose ends are free reference points and whose inner
    // points are hidden curve free points between the ends, and a mark line
    // of the curve. The curve, or null when none could be made.
    static KPolyline* AddInnerLine(KPattern* piece, std::vector<double> x, std::vector<double> y);

private:
    // The current piece with an outline rule, or null.
    static KPattern* Piece();
    // Asks the seam amounts for the edges (outline indexes and curve flags)
    // and writes one record for each.
    void EditEdges(KOutlineSource* rule, const std::vector<int>& indexes,
                   const std::vector<int>& kinds, int straight);
    // Completes the box when it touches an edge, or always on release.
    void CompleteBox(KPattern* piece, bool release);
    void CloseBox();

    // [anchor, corner following the mouse].
    KPickList m_arrBox;
    KSewData m_sewData;
};
