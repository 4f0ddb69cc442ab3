#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"

class KPattern;
class KSource;
struct KSewAnswer;

// The edges of an outline rule that touch the box (corners in any order): a
// straight edge between the points at i and i + 1 as (i, kind 0), a curve at
// k as (k, kind 1), each once, in outline order. Appends to both arrays and
// answers how many indexes they hold. The drawing context is not used.
int CollectSegmentsInBox(KDC* dc, double x1, double y1, double x2, double y2, KSource* outline,
                         std::vector<int>& indexes, std::vector<int>& kinds);

// Seam allowance of the current piece edge by edge: a click on an edge of
// the clean outline edits its seam amounts and corners in the seam dialog, a
// double click switches the allowance on or rebuilds it, Delete switches it
// off; the grain line is dragged by its head, tail or body and aligned to a
// line by a press on it during the drag. This form picks single edges only;
// KToolBoxCreateSew adds boxes.
class KToolCreateSew : public KBaseTool {
public:
    // Cursors over the grain line's head, tail and body, and over an edge.
    static constexpr unsigned kCursorHead = 4023;
    static constexpr unsigned kCursorTail = 4024;
    static constexpr unsigned kCursorBody = 4025;
    static constexpr unsigned kCursorEdge = 4026;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    enum DragMode : int { kNoDrag = -1, kHead = 0, kTail = 1, kBody = 2 };

    KToolCreateSew(KDocument* document, KScrollView* view);
    ~KToolCreateSew() override;
    KToolCreateSew(const KToolCreateSew&) = delete;
    KToolCreateSew& operator=(const KToolCreateSew&) = delete;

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
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    // Switches the seam allowance off after asking; always 1.
    int Delete() override;

    int GetDragMode() const { return m_dragMode; }
    bool IsTracking() const { return m_tracking; }
    bool IsConstrained() const { return m_constrain; }

protected:
    // Whether a press in empty space opens a box.
    KToolCreateSew(KDocument* document, KScrollView* view, bool boxes);

private:
    bool m_boxes = false;
    bool m_constrain = false;
    int m_dragMode = kNoDrag;
    // While a box or a drag is under way: the point following the mouse and
    // the point pressed, in the piece's own coordinates.
    bool m_tracking = false;
    KPoint m_moving;
    KPoint m_anchor;

    void StopTracking();
    // The seam dialog for the edges; on OK one change storing the answer
    // for each and rebuilding the piece's seam data. Whether it was OK.
    bool EditEdges(KPattern* piece, const std::vector<KPoint*>& from,
                   const std::vector<KPoint*>& to, const std::vector<int>& kinds, int foldAllowed);
    // The box closes: its edges edited; on a press an empty box stays open.
    void CommitBox(KPattern* piece, bool release);
    void DragGrainLine(KPattern* piece, const KPoint& local);
    // A press during a drag: aligned to the line under it, or the drag ends.
    void AlignGrainLine(KPattern* piece, const KPoint& world, const KPoint& local);
};
