#pragma once

class KDC;
class KPattern;

// Piece lookup for a point in the view's world millimetres, by the
// process-wide view state: local to world and back for the current frame,
// the piece under a point, and whether a piece still belongs to the document.
class KOPEA {
public:
    KOPEA() = default;
    KOPEA(const KOPEA&) = default;
    KOPEA& operator=(const KOPEA&) = default;
    virtual ~KOPEA();

    // The current frame's local coordinates to world ones (GToL the
    // reverse), in the drafting and all-pieces views; unchanged in the
    // one-piece view.
    static void LToG(KDC* dc, double& x, double& y);
    static void GToL(KDC* dc, double& x, double& y);
    // In the all-pieces view, the first piece in list order whose clean
    // outline holds the point; null otherwise.
    static KPattern* FindPatternIn(KDC* dc, double x, double y);
    // The first piece whose clean outline passes within the tolerance
    // (pixels): in the all-pieces view each piece, then the current piece;
    // in the one-piece view the current piece only.
    static KPattern* FindPatternOn(KDC* dc, double x, double y, int tolerance);
    // Whether the piece is in the current document's piece list or a group.
    static bool FindPattern(KPattern* piece);
};
