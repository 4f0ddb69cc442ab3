#include "plotserver/output/dashline.h"

#include <cmath>

namespace DashLine {

namespace {

// A line that would make more pieces than any plotted stroke holds (40 m of
// 4 mm dashes) is drawn solid: each piece becomes an object of the file, so
// absurd coordinates in a few bytes would otherwise cost seconds and memory.
constexpr double kMostPieces = 1e4;

bool TooManyPieces(double length, int length0, int length1) {
    const int shortest = length0 < length1 ? length0 : length1;
    return !std::isfinite(length) || shortest <= 0 || length / shortest > kMostPieces;
}

}  // namespace

void DashPolyline(GComLine& first, GComLine& second, const double* x, const double* y, int count,
                  int length0, int length1) {
    if (count < 2 || !x || !y) return;
    double total = 0;
    for (int i = 0; i + 1 < count; ++i) total += std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
    if (TooManyPieces(total, length0, length1)) {
        for (int i = 0; i + 1 < count; ++i) {
            first.AddPoint(x[i], y[i]);
            first.AddPoint(x[i + 1], y[i + 1]);
        }
        return;
    }
    WalkState walk;
    walk.remaining = length0;
    walk.state = 1;
    for (int i = 0; i + 1 < count; ++i) {
        DashSegment(first, second, x[i], y[i], x[i + 1], y[i + 1], length0, length1, walk);
    }
}

void DashSegment(GComLine& first, GComLine& second, double sx, double sy, double ex, double ey,
                 int length0, int length1, WalkState& walk) {
    if (sx == ex && sy == ey) return;
    const double length = std::hypot(ex - sx, ey - sy);
    if (TooManyPieces(length, length0, length1)) {
        GComLine& list = walk.state == 1 ? first : second;
        list.AddPoint(sx, sy);
        list.AddPoint(ex, ey);
        return;
    }
    const double ux = (ex - sx) / length;
    const double uy = (ey - sy) / length;
    // The walk measures along the segment in its own direction of travel.
    double cur = 0;
    double next = walk.remaining;
    bool completed = false;
    while (next <= length) {
        GComLine& list = walk.state == 1 ? first : second;
        list.AddPoint(sx + ux * cur, sy + uy * cur);
        list.AddPoint(sx + ux * next, sy + uy * next);
        const int nextLength = walk.state == 1 ? length1 : length0;
        walk.state = walk.state == 1 ? 0 : 1;
        cur = next;
        next = cur + nextLength;
        completed = true;
    }
    GComLine& list = walk.state == 1 ? first : second;
    list.AddPoint(sx + ux * cur, sy + uy * cur);
    list.AddPoint(ex, ey);
    // The exact rest carries over, so curves sampled finer than a millimetre
    // still dash.
    const double done = length - cur;
    if (completed) {
        walk.remaining = (walk.state == 1 ? length0 : length1) - done;
    } else {
        walk.remaining -= done;
    }
}

void DashDotPolyline(GComLine& dashes, GComLine& dots, GComLine& gaps, const double* x,
                     const double* y, int count, int a, int b, int c) {
    const int total = a + b + c;
    GComLine pieces;
    DashPolyline(pieces, gaps, x, y, count, total, c);
    for (int i = 0; i + 1 < pieces.GetCount(); i += 2) {
        const double px = pieces.X[i];
        const double py = pieces.Y[i];
        const double dx = pieces.X[i + 1] - px;
        const double dy = pieces.Y[i + 1] - py;
        dashes.AddPoint(px, py);
        dashes.AddPoint(px + dx * a / total, py + dy * a / total);
        // Only a piece of the full pattern length carries a dot.
        if (std::hypot(dx, dy) >= total - 1e-9) {
            dots.AddPoint(px + dx * (a + b) / total, py + dy * (a + b) / total);
            dots.AddPoint(px + dx, py + dy);
        }
    }
}

}  // namespace DashLine
