#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"

class KBaseTool;
class KFrame;
class KObject;

// Where two sides of a traced piece meet: the two sides (lines or curves of
// the design frame), a point of the frame already lying on both, or none,
// and the meeting place. One record per unordered pair of sides.
struct PATTERN_CORNER {
    KObject* side1 = nullptr;
    KObject* side2 = nullptr;
    KPoint* existing = nullptr;
    KPoint place;
};

// A new piece traced from the selected lines and curves of the current
// design frame: where the sides meet, chained into one closed loop of
// corners, each new corner bound to its two sides by a rule and each curve
// side linked to its part between its corners.
class KPieceTracing {
public:
    // How the traced piece is finished.
    struct Options {
        // A ruled line along every straight side.
        bool straightLines = false;
        // The piece may become the current frame ("新裁片置顶").
        bool mayBecomeCurrent = true;
    };

    // Traces the document selection into a piece named "套取": 1 when a piece
    // was made (with one undo snapshot, modified, 11 and every rule
    // re-evaluated), 0 when the sides make no closed loop (nothing changed).
    static int Trace(KBaseTool& tool, const Options& options);

    // The corner records of the sides, in the order of the pairs: first the
    // existing points, then the computed crossings.
    static std::vector<PATTERN_CORNER> FindCorners(KFrame* frame,
                                                   const std::vector<KObject*>& sides);
    // Drops, in one pass, each record that holds a side no other record
    // holds (counts taken before the pass).
    static void Prune(std::vector<PATTERN_CORNER>& corners);
    // The records in loop order, each second side the next one's first
    // (records turned where needed); empty when the chain breaks or does not
    // close.
    static std::vector<PATTERN_CORNER> Chain(std::vector<PATTERN_CORNER> corners);
    // Where the two sides cross: two lines within both segments, a line and
    // a curve, or two curves crossing exactly once. A line counts only with
    // a rule over two points.
    static bool IntersectSides(KPoint& place, KObject* side1, KObject* side2);
};
