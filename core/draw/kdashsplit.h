#pragma once

class KComline;

// Cutting lines and polylines into the pieces of a dash pattern, in pixels:
// the pieces that are drawn and the gaps between them. Each piece list is a
// KComline whose points 2k and 2k + 1 hold piece k; the routines only append.
//
// A line is cut with the pattern starting afresh at its first point; a
// polyline with the pattern running on across its vertices. The end rule of
// the line forms says where the last, shorter piece goes: 0 to the list whose
// turn it is, 1 to the on list, 2 to the off list, anything else nowhere.

void SplitDashLine(KComline& onList, KComline& offList, double x1, double y1, double x2, double y2,
                   int on, int off, int rule);
void SplitDashDotLine(KComline& dashList, KComline& dotList, KComline& gapList, double x1,
                      double y1, double x2, double y2, int dash, int gap, int dot, int rule);
//
// A polyline may be given the window (pixels, edges inclusive) where its
// pieces can show: pieces of long segments that lie wholly outside it are
// then left out, the pattern passing over them by arithmetic, so a segment
// millions of pixels long (a deep zoom, a damaged file) costs no more than
// what shows. The pieces that are made keep the pattern's phase as if the
// whole polyline were split. Segments of ordinary length are split as without
// a window.
struct KDashWindow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

void SplitDashPolyline(KComline& onList, KComline& offList, const double* xs, const double* ys,
                       int count, int on, int off, const KDashWindow* window = nullptr);
// Each cell piece of the polyline is divided on its own into its dash and its
// dot, as a line's cells are.
void SplitDashDotPolyline(KComline& dashList, KComline& dotList, KComline& gapList,
                          const double* xs, const double* ys, int count, int dash, int gap,
                          int dot, const KDashWindow* window = nullptr);
