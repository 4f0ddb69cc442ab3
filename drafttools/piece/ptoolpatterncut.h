#pragma once

#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;

// Scissors: new pieces from what is drawn. The first click chooses the mode:
// a point starts cutting (corner points clicked round the new piece, a curve
// between two points on it followed, the first point again closes it into a
// piece "剪切"); in a design frame a ruled line or curve, or a box in empty
// space, starts tracing as the tracing tool does (a right click makes the
// piece "套取"). Both make the straight edges real lines of the piece and
// leave the current frame as it was. The copy of pieces (CopyPattern) lives
// here too.
class PToolPatternCut : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5004;
    enum Mode : int { kCutting = 0, kTracing = 1 };

    PToolPatternCut(KDocument* document, KScrollView* view);
    ~PToolPatternCut() override;
    PToolPatternCut(const PToolPatternCut&) = delete;
    PToolPatternCut& operator=(const PToolPatternCut&) = delete;

    // A document, a view and a current frame; the window is not asked for.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Traces or cuts by the mode; 1 when a piece was made.
    int AddToDocument() override;
    int IsIdeal() override;

    int GetMode() const { return m_mode; }
    const KPickList& Picks() const { return m_picks; }

    // Copies the pieces as the user chooses (plain, or flipped across a
    // vertical or a horizontal axis): one undo step, the document modified,
    // 11 and every rule re-evaluated. 0 without a layer or when cancelled.
    static int CopyPattern(const std::vector<KPattern*>& pieces);
    // One copy "复制<name>" beside the piece that follows it: its own
    // outline points (plain), or points mirrored about the piece's middle
    // line or centre (flipped), with its curves linked or mirrored. Null for
    // no piece or a piece without a ruled clean outline.
    static KPattern* _CopyPattern(KPattern* piece, bool flipH, bool flipV);

private:
    int m_mode = kCutting;
    KPickList m_picks;

    // The cut chain's next click.
    void PickCutting(KDC* dc, KFrame* frame, const KPoint& local);
    // The cut piece from the closed chain.
    int AddCutPiece();
};
