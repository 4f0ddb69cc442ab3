/*
 * Static geometry routines, keeping no state, over the parallel coordinate lists of chains,
 * outlines and segment lists. A Pieces value picks how points form pieces. PieceCount and
 * PieceEnds turn that into index pairs, which AnyPiece, Length, PtInLine and NearestCrossing walk.
 * MapPoint snaps a position and gives the piece or vertex index that Intercept and
 * ReverseIntercept use to cut a stretch out of the lists. Parallel builds offset chains, and
 * LoadPoints and SavePoints keep a count-then-pairs record.
 */
#include "core/model/geometry/kpointlist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kobject.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"

namespace {

using Coords = KPointList::Coords;
using Pieces = KPointList::Pieces;

// The bytes one point takes in the file; LoadPoints uses it to reject counts the rest of the file
// cannot hold.
constexpr size_t kBytesPerPoint = 16;  // two doubles

// Example with 5 points: an open chain has 4 pieces, a closed one 5, and pairs 2, with the odd
// last point left out. A single closed point makes one piece from itself to itself.
int PieceCount(int n, Pieces pieces) {
    switch (pieces) {
        case Pieces::Open: return n >= 2 ? n - 1 : 0;
        case Pieces::Closed: return n;
        case Pieces::Pairs: return n / 2;
    }
    return 0;
}

// The two point indexes of piece k.
void PieceEnds(int k, int n, Pieces pieces, int& a, int& b) {
    if (pieces == Pieces::Pairs) {
        a = 2 * k;
        b = 2 * k + 1;
    } else {
        a = k;
        // Only the last piece of an outline wraps: with n = 4, piece 3 joins points 3 and 0.
        b = k + 1 < n ? k + 1 : 0;
    }
}

// Whether test(a, b) holds for any piece, a and b its point indexes.
template <typename Test>
bool AnyPiece(const Coords& X, const Coords& Y, Pieces pieces, Test test) {
    const int n = static_cast<int>(std::min(X.size(), Y.size()));
    const int count = PieceCount(n, pieces);
    for (int k = 0; k < count; ++k) {
        int a = 0, b = 0;
        PieceEnds(k, n, pieces, a, b);
        if (test(a, b)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int KPointList::Count(const Coords& X, const Coords& Y) {
    return static_cast<int>(std::min(X.size(), Y.size()));
}

void KPointList::Move(Coords& X, Coords& Y, double dx, double dy) {
    // A zero shift skips the loop over its list.
    if (dx != 0) {
        for (double& x : X) {
            x += dx;
        }
    }
    if (dy != 0) {
        for (double& y : Y) {
            y += dy;
        }
    }
}

void KPointList::Rotate(Coords& X, Coords& Y, double cx, double cy, double angle) {
    const int n = Count(X, Y);
    for (int i = 0; i < n; ++i) {
        KMath::Rotate(X[i], Y[i], X[i], Y[i], cx, cy, angle);
    }
}

void KPointList::Rect(const Coords& X, const Coords& Y, double& left, double& top, double& right,
                      double& bottom) {
    const int n = Count(X, Y);
    if (n == 0) {
        return;
    }
    // Only the first n entries count, so the extra tail of a longer list never widens the box.
    const auto [minX, maxX] = std::minmax_element(X.begin(), X.begin() + n);
    const auto [minY, maxY] = std::minmax_element(Y.begin(), Y.begin() + n);
    left = *minX;
    right = *maxX;
    top = *minY;
    bottom = *maxY;
}

void KPointList::Symmetry(Coords& X, Coords& Y, double x1, double y1, double x2, double y2) {
    const int n = Count(X, Y);
    for (int i = 0; i < n; ++i) {
        KPoint::MirrorPoint(X[i], Y[i], x1, y1, x2, y2);
    }
}

int KPointList::FindPoint(const Coords& X, const Coords& Y, double x, double y) {
    const int n = Count(X, Y);
    for (int i = 0; i < n; ++i) {
        if (X[i] == x && Y[i] == y) {
            return i;
        }
    }
    return -1;
}

// This is the vertex mean, not the area centroid, so a repeated point weighs twice.
void KPointList::GetCenter(const Coords& X, const Coords& Y, double* x, double* y) {
    const int n = Count(X, Y);
    if (n == 0) {
        return;
    }
    double sumX = 0, sumY = 0;
    for (int i = 0; i < n; ++i) {
        sumX += X[i];
        sumY += Y[i];
    }
    *x = sumX / n;
    *y = sumY / n;
}

void KPointList::Reverse(Coords& X, Coords& Y) {
    std::reverse(X.begin(), X.end());
    std::reverse(Y.begin(), Y.end());
}

bool KPointList::InRect(const Coords& X, const Coords& Y, Pieces pieces, double left,
                        double top, double right, double bottom) {
    return AnyPiece(X, Y, pieces, [&](int a, int b) {
        return KLine::SegmentInRect(X[a], Y[a], X[b], Y[b], left, top, right, bottom);
    });
}

bool KPointList::OnBox(const Coords& X, const Coords& Y, Pieces pieces, double left, double top,
                       double right, double bottom) {
    return AnyPiece(X, Y, pieces, [&](int a, int b) {
        return KLine::SegmentOnBox(X[a], Y[a], X[b], Y[b], left, top, right, bottom);
    });
}

bool KPointList::IsOn(KDC* dc, const Coords& X, const Coords& Y, Pieces pieces, double x, double y,
                      int tolerance) {
    if (!dc) {
        return false;
    }
    double qx = 0, qy = 0;
    // The probe is converted once, and each piece's ends are converted inside the test, so both
    // the segment hit and the joint distance are measured in pixels.
    dc->LPtoDP(&qx, &qy, &x, &y, 1);
    const int n = Count(X, Y);
    return AnyPiece(X, Y, pieces, [&](int a, int b) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        dc->LPtoDP(&ax, &ay, &X[a], &Y[a], 1);
        dc->LPtoDP(&bx, &by, &X[b], &Y[b], 1);
        if (KLine::DeviceSegmentHit(qx, qy, ax, ay, bx, by, tolerance)) {
            return true;
        }
        // Where the piece joins the next one, beside a corner, no segment's
        // foot is near: there the distance to the chain is the distance to
        // the joint, as it would be to a line.
        const bool joint = pieces == Pieces::Closed || (pieces == Pieces::Open && b < n - 1);
        // The last point of an open chain is not a joint, so a probe past the chain's end misses
        // there. Pairs never join.
        return joint && KMath::Distance(qx, qy, bx, by) < tolerance;
    });
}

// Example: the open chain (0,0), (3,4), (3,10) is 5 + 6 = 11 long; closed, the edge from (3,10)
// back to (0,0) adds about 10.44.
double KPointList::Length(const Coords& X, const Coords& Y, Pieces pieces) {
    const int n = Count(X, Y);
    const int count = PieceCount(n, pieces);
    double length = 0;
    for (int k = 0; k < count; ++k) {
        int a = 0, b = 0;
        PieceEnds(k, n, pieces, a, b);
        length += KMath::Distance(X[a], Y[a], X[b], Y[b]);
    }
    return length;
}

// Each step weighs the segment from i - 1 to i % n. When KMath::PtInLine answers nonzero, the
// candidate is the distance to that segment's line; otherwise it is the distance to the segment's
// end vertex. On an outline the extra step ending at index 0 covers the closing edge.
int KPointList::MapPoint(const Coords& X, const Coords& Y, bool closed, double* x, double* y) {
    const int n = Count(X, Y);
    if (n < 2) {
        return -1;
    }
    const double px = *x;
    const double py = *y;
    // The best candidate so far: a vertex, or the foot on a segment. Later
    // candidates must be strictly nearer.
    double best = KMath::Distance(px, py, X[0], Y[0]);
    bool onSegment = false;
    int index = 0;
    const int last = closed ? n : n - 1;
    for (int i = 1; i <= last; ++i) {
        const int start = i - 1;
        const int end = i % n;
        if (KMath::PtInLine(px, py, X[start], Y[start], X[end], Y[end], 0) != 0) {
            const double d = std::fabs(KMath::Distance(px, py, X[start], Y[start], X[end], Y[end]));
            if (d < best) {
                best = d;
                onSegment = true;
                index = start;
            }
        } else {
            const double d = KMath::Distance(px, py, X[end], Y[end]);
            if (d < best) {
                best = d;
                onSegment = false;
                index = end;
            }
        }
    }
    // When a segment wins, the probe is projected onto it and the start index is returned. When a
    // vertex wins, the probe moves onto that vertex.
    if (onSegment) {
        const int end = (index + 1) % n;
        KMath::MapPoint(*x, *y, px, py, X[index], Y[index], X[end], Y[end]);
        return index;
    }
    *x = X[index];
    *y = Y[index];
    // On an outline a vertex answers the edge that ends there.
    if (closed && index > 0) {
        return index - 1;
    }
    return index;
}

bool KPointList::PtInLine(const Coords& X, const Coords& Y, bool closed, double x, double y) {
    const int n = Count(X, Y);
    const Pieces pieces = closed ? Pieces::Closed : Pieces::Open;
    const int count = PieceCount(n, pieces);
    for (int k = 0; k < count; ++k) {
        int a = 0, b = 0;
        PieceEnds(k, n, pieces, a, b);
        // Zero-length edges of an outline are skipped.
        if (closed && X[a] == X[b] && Y[a] == Y[b]) {
            continue;
        }
        const double length = KMath::Distance(X[a], Y[a], X[b], Y[b]);
        // The point must lie within the tolerance of the edge's line, and its distances to both
        // ends must sum to less than the edge length plus the tolerance, which keeps it between
        // the ends.
        if (std::fabs(KMath::Distance(x, y, X[a], Y[a], X[b], Y[b])) < KLine::kOnLineTolerance &&
            KMath::Distance(x, y, X[a], Y[a]) + KMath::Distance(x, y, X[b], Y[b]) - length <
                KLine::kOnLineTolerance) {
            return true;
        }
    }
    return false;
}

bool KPointList::NearestCrossing(const Coords& X, const Coords& Y, bool closed, double x1,
                                 double y1, double x2, double y2, int rejectFlags, double* x,
                                 double* y) {
    const int n = Count(X, Y);
    const Pieces pieces = closed ? Pieces::Closed : Pieces::Open;
    const int count = PieceCount(n, pieces);
    bool found = false;
    double best = 0;
    for (int k = 0; k < count; ++k) {
        int a = 0, b = 0;
        PieceEnds(k, n, pieces, a, b);
        double ox = 0, oy = 0;
        const int flags = KMath::IntersectPoint(ox, oy, x1, y1, x2, y2, X[a], Y[a], X[b], Y[b]);
        // The crossing must lie on the piece, its ends included.
        if (flags == 0 || (flags & (KMath::kBeforeSecond | KMath::kBeyondSecond)) != 0 ||
            (flags & rejectFlags) != 0) {
            continue;
        }
        const double d = KMath::Distance(ox, oy, x2, y2);
        // On equal distances the earlier piece keeps the result, because a later one must be
        // strictly nearer.
        if (!found || d < best) {
            found = true;
            best = d;
            *x = ox;
            *y = oy;
        }
    }
    return found;
}

int KPointList::Intercept(const KObject& chain, const Coords& X, const Coords& Y, double x1,
                          double y1, double x2, double y2, Coords& xs, Coords& ys) {
    // Both ends snap through the object's own MapPoint, so the object decides what an index means;
    // an index at or past the list size fails. Example: ends on pieces 0 and 2 give the first end,
    // points 1 and 2, then the second end.
    const int i = chain.MapPoint(&x1, &y1);
    const int m = chain.MapPoint(&x2, &y2);
    const int n = Count(X, Y);
    if (i < 0 || m < 0 || i >= n || m >= n) {
        return 0;
    }
    xs.assign(1, x1);
    ys.assign(1, y1);
    int result = 1;
    if (i < m) {
        for (int k = i + 1; k <= m; ++k) {
            xs.push_back(X[k]);
            ys.push_back(Y[k]);
        }
    } else if (i > m) {
        // Against the chain the points run from i down to m + 1: ends on pieces 3 and 1 give the
        // first end, points 3 and 2, then the second end.
        for (int k = i; k >= m + 1; --k) {
            xs.push_back(X[k]);
            ys.push_back(Y[k]);
        }
        result = -1;
    }
    xs.push_back(x2);
    ys.push_back(y2);
    return result;
}

bool KPointList::ReverseIntercept(const KObject& chain, const Coords& X, const Coords& Y, double x1,
                                  double y1, double x2, double y2, Coords& xs, Coords& ys) {
    // Example on 5 points: ends on pieces 1 and 3 take the first end, points 1 and 0, then point
    // 4, then the second end. This is the way round that the run from 1 to 3 does not pass. Ends
    // on one piece give the two ends alone.
    const int i = chain.MapPoint(&x1, &y1);
    const int m = chain.MapPoint(&x2, &y2);
    const int n = Count(X, Y);
    if (i < 0 || m < 0 || i >= n || m >= n) {
        return false;
    }
    xs.assign(1, x1);
    ys.assign(1, y1);
    auto take = [&](int k) {
        xs.push_back(X[k]);
        ys.push_back(Y[k]);
    };
    if (i < m) {
        for (int k = i; k >= 0; --k) {
            take(k);
        }
        for (int k = n - 1; k >= m + 1; --k) {
            take(k);
        }
    } else if (i > m) {
        // Example: ends on pieces 3 and 1 take point 4, then points 0 and 1.
        for (int k = i + 1; k <= n - 1; ++k) {
            take(k);
        }
        for (int k = 0; k <= m; ++k) {
            take(k);
        }
    }
    xs.push_back(x2);
    ys.push_back(y2);
    return true;
}

void KPointList::Parallel(const Coords& X, const Coords& Y, Coords& xs, Coords& ys, double d1,
                          double d2) {
    Parallel(X, Y, xs, ys, d1, d2, ParallelPolicy{});
}

void KPointList::Parallel(const Coords& X, const Coords& Y, Coords& xs, Coords& ys, double d1,
                          double d2, const ParallelPolicy& policy) {
    const int n = Count(X, Y);
    // Zero distances copy the chain unchanged before the point count is checked, so even a single
    // point comes back.
    if (d1 == 0 && d2 == 0) {
        xs.assign(X.begin(), X.begin() + n);
        ys.assign(Y.begin(), Y.begin() + n);
        return;
    }
    // With fewer than two points and a nonzero distance, the outputs keep their old contents.
    if (n < 2) {
        return;
    }
    auto snap = [&policy](double& x, double& y) {
        if (policy.snap) {
            x = policy.snap(x);
            y = policy.snap(y);
        }
    };
    auto offset = [&](int a, int b, int at, double d, double& ox, double& oy) {
        KMath::GetVertPoint(ox, oy, X[a], Y[a], X[b], Y[b], X[at], Y[at], d);
        snap(ox, oy);
    };
    // Two points make one segment with no joint, so its ends are offset by d1 and d2 and the
    // spread is not used.
    if (n == 2) {
        xs.assign(2, 0);
        ys.assign(2, 0);
        offset(0, 1, 0, d1, xs[0], ys[0]);
        offset(0, 1, 1, d2, xs[1], ys[1]);
        return;
    }
    // Example: d1 = 0 and d2 = 10 over a 20 mm chain give a rate of 0.5, so a vertex 8 mm along
    // sits 4 mm off.
    const double total = policy.spread > 0 ? policy.spread : Length(X, Y, Pieces::Open);
    // A chain or spread of no length returns with the outputs untouched, before the rate divides
    // by it.
    if (total == 0) {
        return;
    }
    const double rate = (d2 - d1) / total;
    // A constant distance stays exact however long the chain.
    auto distanceAt = [&](double along) { return d1 == d2 ? d1 : d1 + rate * along; };
    Coords resultX, resultY;
    double along = 0;  // length from the first vertex to the segment's start
    double prevEndX = 0, prevEndY = 0, prevStartX = 0, prevStartY = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double next = along + KMath::Distance(X[i], Y[i], X[i + 1], Y[i + 1]);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        // Each segment gets its own two offset ends, at the distances for its start and end
        // lengths, so on a tapering chain an offset segment is not parallel to its original.
        offset(i, i + 1, i, distanceAt(along), sx, sy);
        offset(i, i + 1, i + 1, distanceAt(next), ex, ey);
        if (i == 0) {
            resultX.push_back(sx);
            resultY.push_back(sy);
        } else {
            double ox = 0, oy = 0;
            // An inner vertex takes the crossing of the previous offset segment's line with this
            // one. When IntersectPoint finds no crossing, the previous end is used, and under
            // BothEnds this segment's start follows it.
            if (KMath::IntersectPoint(ox, oy, prevStartX, prevStartY, prevEndX, prevEndY, sx, sy,
                                      ex, ey) == 0) {
                resultX.push_back(prevEndX);
                resultY.push_back(prevEndY);
                if (policy.join == Join::BothEnds) {
                    resultX.push_back(sx);
                    resultY.push_back(sy);
                }
            } else {
                snap(ox, oy);
                resultX.push_back(ox);
                resultY.push_back(oy);
            }
        }
        // The current segment becomes the previous one for the next joint; after the loop its end
        // closes the result.
        prevStartX = sx;
        prevStartY = sy;
        prevEndX = ex;
        prevEndY = ey;
        along = next;
    }
    resultX.push_back(prevEndX);
    resultY.push_back(prevEndY);
    xs = std::move(resultX);
    ys = std::move(resultY);
}

void KPointList::Tangent(const Coords& X, const Coords& Y, int index, double* x1, double* y1,
                         double* x2, double* y2) {
    const int n = Count(X, Y);
    // One or two points give their direction whatever the index.
    if (n == 1 || n == 2) {
        *x1 = X[0];
        *y1 = Y[0];
        *x2 = X[n - 1];
        *y2 = Y[n - 1];
        return;
    }
    // With three or more points, an index out of range leaves the outputs untouched.
    if (index < 0 || index >= n) {
        return;
    }
    *x1 = *x2 = X[index];
    *y1 = *y2 = Y[index];
    // Both outputs start at the vertex, so they stay equal when every point coincides with it.
    // Example: for points (0,0), (1,1), (1,1), (2,0), index 2 gives (1,1) and (2,0), and index 3
    // gives (1,1) and (2,0).
    auto differs = [&](int k) { return X[k] != X[index] || Y[k] != Y[index]; };
    for (int k = index + 1; k < n; ++k) {
        if (differs(k)) {
            *x2 = X[k];
            *y2 = Y[k];
            return;
        }
    }
    for (int k = index - 1; k >= 0; --k) {
        if (differs(k)) {
            *x1 = X[k];
            *y1 = Y[k];
            return;
        }
    }
}

bool KPointList::MarkPoint(const Coords& X, const Coords& Y, double* x, double* y) {
    const int n = Count(X, Y);
    if (n < 2) {
        return false;
    }
    // Example: 5 points put the mark on point 2, and so do 4 points.
    if (n == 2) {
        *x = (X[0] + X[1]) / 2;
        *y = (Y[0] + Y[1]) / 2;
    } else {
        *x = X[n / 2];
        *y = Y[n / 2];
    }
    return true;
}

bool KPointList::LoadPoints(KFile* file, Coords& X, Coords& Y) {
    int32_t n = 0;
    if (!file->ReadInt(n)) {
        return false;
    }
    // A negative count, or one needing more than 16 bytes per point beyond what remains, fails the
    // file before anything is allocated.
    if (n < 0 || static_cast<size_t>(n) > file->Remaining() / kBytesPerPoint) {
        file->SetFailed();
        return false;
    }
    Coords xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Single reads go unchecked; the one ok() test afterwards catches any short read.
        file->ReadDouble(xs[i]);
        file->ReadDouble(ys[i]);
    }
    if (!file->ok()) {
        return false;
    }
    X = std::move(xs);
    Y = std::move(ys);
    return true;
}

void KPointList::SavePoints(KFile* file, const Coords& X, const Coords& Y) {
    const int n = Count(X, Y);
    // Only Count points are written, so extra entries of a longer list are not stored.
    file->WriteInt(n);
    for (int i = 0; i < n; ++i) {
        file->WriteDouble(X[i]);
        file->WriteDouble(Y[i]);
    }
}

bool KPointList::RemoveFirstLoop(Coords& X, Coords& Y) {
    const int n = Count(X, Y);
    if (n < 3) {
        return false;
    }
    constexpr int kOnFirst = KMath::kInsideFirst | KMath::kAtFirstStart | KMath::kAtFirstEnd;
    constexpr int kOnSecond = KMath::kInsideSecond | KMath::kAtSecondStart | KMath::kAtSecondEnd;
    // Segments i and m are at least two apart, so neighbours sharing a point never count, and m
    // stops at n - 2, the last segment. Example: for P0..P4 with segments 0 and 2 crossing at C,
    // the result is P0, C, P3, P4.
    for (int i = 0; i + 3 <= n - 1; ++i) {
        for (int m = i + 2; m <= n - 2; ++m) {
            double x = 0, y = 0;
            const int flags = KMath::IntersectPoint(x, y, X[i], Y[i], X[i + 1], Y[i + 1], X[m],
                                                    Y[m], X[m + 1], Y[m + 1]);
            if ((flags & kOnFirst) == 0 || (flags & kOnSecond) == 0) {
                continue;
            }
            X[i + 1] = x;
            Y[i + 1] = y;
            X.erase(X.begin() + i + 2, X.begin() + m + 1);
            Y.erase(Y.begin() + i + 2, Y.begin() + m + 1);
            return true;
        }
    }
    return false;
}
