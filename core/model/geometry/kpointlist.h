#pragma once

#include <vector>

class KDC;
class KObject;

// Routines over the two coordinate lists (X, Y) that the polyline-like
// objects share: an open chain, a closed outline, or a list of segments
// stored as point pairs. World millimetres; the lists are read up to the
// shorter one's size.
class KPointList {
public:
    using Coords = std::vector<double>;

    // How the points form pieces: consecutive points of an open chain, the
    // same plus the closing edge from the last point to the first, or
    // independent pairs (2k, 2k + 1).
    enum class Pieces { Open, Closed, Pairs };

    static int Count(const Coords& X, const Coords& Y);

    static void Move(Coords& X, Coords& Y, double dx, double dy);
    static void Rotate(Coords& X, Coords& Y, double cx, double cy, double angle);
    // Bounding box; with no points the outputs are untouched.
    static void Rect(const Coords& X, const Coords& Y, double& left, double& top, double& right,
                     double& bottom);
    static void Symmetry(Coords& X, Coords& Y, double x1, double y1, double x2, double y2);
    // Index of the first point exactly equal to (x, y), -1 when none.
    static int FindPoint(const Coords& X, const Coords& Y, double x, double y);
    // The mean of the points; with no points the outputs are untouched.
    static void GetCenter(const Coords& X, const Coords& Y, double* x, double* y);
    static void Reverse(Coords& X, Coords& Y);

    static bool InRect(const Coords& X, const Coords& Y, Pieces pieces, double left, double top,
                       double right, double bottom);
    static bool OnBox(const Coords& X, const Coords& Y, Pieces pieces, double left, double top,
                      double right, double bottom);
    // Pick test in device pixels through the drawing context.
    static bool IsOn(KDC* dc, const Coords& X, const Coords& Y, Pieces pieces, double x, double y,
                     int tolerance);
    static double Length(const Coords& X, const Coords& Y, Pieces pieces);

    // Snaps (x, y) to the nearest place of the chain or outline; the index of
    // the piece or vertex it landed on, -1 (point untouched) with fewer than
    // 2 points.
    static int MapPoint(const Coords& X, const Coords& Y, bool closed, double* x, double* y);
    // Within 0.1 mm of a piece.
    static bool PtInLine(const Coords& X, const Coords& Y, bool closed, double x, double y);
    // The crossing nearest to (x2, y2) of the line (x1, y1)-(x2, y2) with the
    // pieces, skipping crossings whose intersection flags meet rejectFlags;
    // false with none (outputs untouched).
    static bool NearestCrossing(const Coords& X, const Coords& Y, bool closed, double x1, double y1,
                                double x2, double y2, int rejectFlags, double* x, double* y);

    // The part of the chain between two points snapped by the object's own
    // MapPoint: 1 along the chain, -1 against it, 0 (lists untouched) when a
    // snap fails.
    static int Intercept(const KObject& chain, const Coords& X, const Coords& Y, double x1,
                         double y1, double x2, double y2, Coords& xs, Coords& ys);
    // The other way round a closed outline, through its first vertex.
    static bool ReverseIntercept(const KObject& chain, const Coords& X, const Coords& Y, double x1,
                                 double y1, double x2, double y2, Coords& xs, Coords& ys);
    // How an offset chain joins two neighbouring segments whose offset lines
    // do not cross (they run parallel): with both offset ends (the chain
    // gains a point there), or with the first segment's end only (one point
    // per vertex, as outlines drawn in pixels need).
    enum class Join { BothEnds, FirstEnd };
    // What a caller of Parallel chooses besides the distances.
    struct ParallelPolicy {
        Join join = Join::BothEnds;
        // The length over which the distance goes from d1 to d2 (a closed
        // outline's perimeter, say); 0 for the chain's own length.
        double spread = 0;
        // Applied to each coordinate of every point made (offset ends and
        // crossings) before it is used further: integer chains keep theirs
        // on whole units this way. None keeps full precision.
        double (*snap)(double) = nullptr;
    };

    // The chain offset sideways (along the left-hand normal of each segment
    // as GetVertPoint defines it) by a distance going linearly with the
    // length from d1 at the first point to d2 at the last; the offset lines
    // of neighbouring segments meet at their crossing (mitred, unlimited).
    // A chain without length gives nothing. The one offset routine of the
    // suite: pixel outlines and integer chains call it too.
    static void Parallel(const Coords& X, const Coords& Y, Coords& xs, Coords& ys, double d1,
                         double d2, const ParallelPolicy& policy);
    // Both ends at parallel neighbours, over the chain's own length, in full
    // precision.
    static void Parallel(const Coords& X, const Coords& Y, Coords& xs, Coords& ys, double d1,
                         double d2);
    // Two points giving the direction at a vertex: the vertex and the next
    // point that differs from it, else the last point before it that differs.
    static void Tangent(const Coords& X, const Coords& Y, int index, double* x1, double* y1,
                        double* x2, double* y2);

    // Cuts the first loop of an open chain: the first pair of segments i and
    // m >= i + 2 that cross (ends included on both) loses the points i + 1 ..
    // m, with the crossing in their place. False, changing nothing, when no
    // such pair exists or there are fewer than 3 points.
    static bool RemoveFirstLoop(Coords& X, Coords& Y);

    // Where an open chain puts its delete mark: the midpoint of two points,
    // else point n / 2; false with fewer than 2 points.
    static bool MarkPoint(const Coords& X, const Coords& Y, double* x, double* y);

    // Reads n and then n point pairs, replacing the lists only when the
    // whole record is there; a count larger than what is left fails the file.
    static bool LoadPoints(class KFile* file, Coords& X, Coords& Y);
    static void SavePoints(class KFile* file, const Coords& X, const Coords& Y);
};
