#pragma once

#include <vector>

class KDC;
class KDPoint;

// What the digitized objects made of references to a piece's points (not
// owned) do alike: move every referenced point, and draw them as a chain.
class KDPointRefs {
public:
    static void Move(const std::vector<KDPoint*>& points, double dx, double dy);
    static void Rotate(const std::vector<KDPoint*>& points, double cx, double cy, double angle);
    // A line from each point to the next, then a point mark at every point;
    // nothing with fewer than 2 points.
    static void DrawChain(KDC* dc, const std::vector<KDPoint*>& points);
    // DrawChain, then every point mark again in the selection red.
    static void DrawChainSelected(KDC* dc, const std::vector<KDPoint*>& points);
};
