#pragma once

#include "plotserver/output/gpolyline.h"

// Cuts a polyline into consecutive pieces of given lengths (millimetres),
// handed out alternately to two output lists; each list takes point pairs.
namespace DashLine {

// Where the walk stands between segments: what is left of the current piece
// and whether it belongs to the first list (state 1) or the second (0).
struct WalkState {
    double remaining = 0;
    int state = 1;
};

void DashPolyline(GComLine& first, GComLine& second, const double* x, const double* y, int count,
                  int length0, int length1);
// A dash of a, a gap of b, a dot of c and a gap of c. Every complete piece
// gives its dot.
void DashDotPolyline(GComLine& dashes, GComLine& dots, GComLine& gaps, const double* x,
                     const double* y, int count, int a, int b, int c);
void DashSegment(GComLine& first, GComLine& second, double sx, double sy, double ex, double ey,
                 int length0, int length1, WalkState& walk);

}  // namespace DashLine
