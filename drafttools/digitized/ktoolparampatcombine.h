#pragma once

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"

class KPattern;

// The second piece of a combining tool, copied beside the current piece: the
// corner points of its outline rule (points only, in the rule's order, held
// by value) and its clean outline, both moved by the same offset. The copies
// are what the tool draws and hit-tests; a node's index is the index of its
// point among the point parents of the second piece's outline rule.
struct PATTERN_NODE {
    KPattern* pattern = nullptr;  // not owned
    std::vector<KPoint> points;
    KPolygon outline;
};

// The combining tool of the digitized layer. For now the node-list services
// the piece combining tools share.
class KToolParamPATCombine {
public:
    // The node list of the piece moved by (dx, dy); null when the piece has
    // no clean outline made by an outline rule.
    static std::unique_ptr<PATTERN_NODE> CreatePATNode(KPattern* piece, double dx, double dy);
    // The index of the point in the node list (by pointer), -1 when there is
    // no list or the point is none of its nodes.
    static int FindNodePoint(const PATTERN_NODE* node, const KPoint* point);
    // The n-th point among the parents of the piece's clean-outline rule
    // (points counted only), or null.
    static KPoint* GetNodePoint(const KPattern* piece, int n);
};
