#include "core/draw/kdashsplit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/draw/kpixellines.h"
#include "core/model/geometry/kcomline.h"

namespace {

// Moving along one line or segment by pixel lengths, each end accumulated
// from the previous one.
class Stepper {
public:
    Stepper(double x1, double y1, double x2, double y2)
        : m_x2(x2),
          m_y2(y2),
          m_dx(x2 - x1),
          m_dy(y2 - y1),
          m_finite(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(m_dx) &&
                   std::isfinite(m_dy)) {
        if (m_dx != 0 && m_dy != 0) {
            m_slope = m_dy / m_dx;
            m_root = std::sqrt(m_slope * m_slope + 1);
            if (m_dx < 0) {
                m_root = -m_root;
            }
        }
    }

    // Nothing to cut: no length, or coordinates that are not numbers.
    bool Degenerate() const { return (m_dx == 0 && m_dy == 0) || !m_finite; }

    void Step(double& x, double& y, double length) const {
        if (m_dy == 0) {
            x += m_dx > 0 ? length : -length;
        } else if (m_dx == 0) {
            y += m_dy > 0 ? length : -length;
        } else {
            x += length / m_root;
            y += (m_slope * length) / m_root;
        }
    }

    // The end has not passed the end point along any coordinate that changes.
    bool Complete(double x, double y) const {
        if (m_dx != 0 && (m_dx > 0 ? x > m_x2 : x < m_x2)) {
            return false;
        }
        if (m_dy != 0 && (m_dy > 0 ? y > m_y2 : y < m_y2)) {
            return false;
        }
        return true;
    }

private:
    double m_x2, m_y2, m_dx, m_dy;
    bool m_finite;
    double m_slope = 0;
    double m_root = 1;
};

// Segments up to this many pixels long are always stepped piece by piece, so
// windows change nothing in ordinary drawings; longer ones that reach beyond
// a window are passed over by arithmetic where they cannot show.
constexpr double kSteppedLength = 4096;

// Where a polyline's pattern stands: the phase and what is left of its piece.
struct Phase {
    bool on = true;
    double remaining = 0;
};

// Moves the phase over the pieces that end within the distance, by
// arithmetic; answers how far the last of them ended (0 when none did).
double PassWholePieces(Phase& phase, double distance, int on, int off) {
    if (!(phase.remaining <= distance)) {
        return 0;
    }
    double passed = phase.remaining;
    phase.on = !phase.on;
    phase.remaining = phase.on ? on : off;
    const double period = on + off;
    passed += std::floor((distance - passed) / period) * period;
    // At most two pieces are left within a period.
    for (int k = 0; k < 2 && passed + phase.remaining <= distance; ++k) {
        passed += phase.remaining;
        phase.on = !phase.on;
        phase.remaining = phase.on ? on : off;
    }
    return passed;
}

// Patterns whose lengths cannot advance along the line are not cut.
bool UsablePattern(int on, int off) {
    return on >= 0 && off >= 0 && on + off > 0;
}

// Each cell (s, e) gives the dash s..s + (e - s) * dash / cell and the dot
// s + (e - s) * (dash + gap) / cell..e.
void DivideCells(const KComline& cells, KComline& dashList, KComline& dotList, int dash, int gap,
                 int dot) {
    const double cell = dash + gap + dot;
    const double dashRatio = dash / cell;
    const double dotRatio = (dash + gap) / cell;
    const int count = cells.GetSegmentCount();
    for (int k = 0; k < count; ++k) {
        const double sx = cells.m_x[2 * k], sy = cells.m_y[2 * k];
        const double ex = cells.m_x[2 * k + 1], ey = cells.m_y[2 * k + 1];
        dashList.AddSegment(sx, sy, sx + (ex - sx) * dashRatio, sy + (ey - sy) * dashRatio);
        dotList.AddSegment(sx + (ex - sx) * dotRatio, sy + (ey - sy) * dotRatio, ex, ey);
    }
}

}  // namespace

void SplitDashLine(KComline& onList, KComline& offList, double x1, double y1, double x2, double y2,
                   int on, int off, int rule) {
    const Stepper stepper(x1, y1, x2, y2);
    if (stepper.Degenerate() || !UsablePattern(on, off)) {
        return;
    }
    bool phaseOn = true;
    double x = x1, y = y1;
    for (;;) {
        double ex = x, ey = y;
        stepper.Step(ex, ey, phaseOn ? on : off);
        if (!stepper.Complete(ex, ey)) {
            break;
        }
        // Far from the origin a step can be lost in rounding; stop rather
        // than cut the same place forever.
        if (ex == x && ey == y && (phaseOn ? on : off) > 0) {
            break;
        }
        (phaseOn ? onList : offList).AddSegment(x, y, ex, ey);
        x = ex;
        y = ey;
        phaseOn = !phaseOn;
    }
    KComline* rest = nullptr;
    switch (rule) {
        case 0: rest = phaseOn ? &onList : &offList; break;
        case 1: rest = &onList; break;
        case 2: rest = &offList; break;
        default: break;
    }
    if (rest) {
        rest->AddSegment(x, y, x2, y2);
    }
}

void SplitDashDotLine(KComline& dashList, KComline& dotList, KComline& gapList, double x1,
                      double y1, double x2, double y2, int dash, int gap, int dot, int rule) {
    KComline cells;
    SplitDashLine(cells, gapList, x1, y1, x2, y2, dash + gap + dot, dot, rule);
    DivideCells(cells, dashList, dotList, dash, gap, dot);
}

namespace {

// One segment of a polyline cut piece by piece from (x, y), the pattern
// standing at `phase` there; `travelled` is how far (x, y) lies from the
// segment's start and grows with each piece. Cutting stops after the first
// piece that ends beyond the limit (answering false); else the last, partial
// piece runs to the segment's end (answering true). Without `keep` the
// pieces are stepped over, not listed.
bool StepPieces(const Stepper& stepper, KComline& onList, KComline& offList, double x, double y,
                double endX, double endY, Phase& phase, int on, int off, double& travelled,
                double limit, bool keep = true) {
    double ex = x, ey = y;
    stepper.Step(ex, ey, phase.remaining);
    while (stepper.Complete(ex, ey) && !(ex == x && ey == y && phase.remaining > 0)) {
        if (keep) {
            (phase.on ? onList : offList).AddSegment(x, y, ex, ey);
        }
        x = ex;
        y = ey;
        travelled += phase.remaining;
        phase.on = !phase.on;
        phase.remaining = phase.on ? on : off;
        if (!(travelled <= limit)) {
            return false;
        }
        stepper.Step(ex, ey, phase.remaining);
    }
    if (keep) {
        (phase.on ? onList : offList).AddSegment(x, y, endX, endY);
    }
    // The pattern runs on in whole pixels: the fraction of the last,
    // partial piece is dropped from the count.
    // After a completed piece remaining holds the current phase's full
    // length, so one subtraction serves both cases.
    const double restX = endX - x;
    const double restY = endY - y;
    phase.remaining -= std::trunc(std::sqrt(restX * restX + restY * restY));
    return true;
}

// The phase passed over a stretch of the given length where nothing shows.
void PassStretch(Phase& phase, double length, int on, int off) {
    const double passed = PassWholePieces(phase, length, on, off);
    phase.remaining -= std::trunc(length - passed);
}

}  // namespace

void SplitDashPolyline(KComline& onList, KComline& offList, const double* xs, const double* ys,
                       int count, int on, int off, const KDashWindow* window) {
    if (!UsablePattern(on, off)) {
        return;
    }
    Phase phase{true, static_cast<double>(on)};
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    for (int i = 0; i + 1 < count; ++i) {
        const Stepper stepper(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        if (stepper.Degenerate()) {
            continue;
        }
        const double length = std::hypot(xs[i + 1] - xs[i], ys[i + 1] - ys[i]);
        if (!window || !(length > kSteppedLength)) {
            // A short segment is stepped all the same; outside the window
            // its pieces are not listed.
            const bool keep =
                !window || (std::max(xs[i], xs[i + 1]) >= window->left &&
                            std::min(xs[i], xs[i + 1]) <= window->right &&
                            std::max(ys[i], ys[i + 1]) >= window->top &&
                            std::min(ys[i], ys[i + 1]) <= window->bottom);
            double travelled = 0;
            StepPieces(stepper, onList, offList, xs[i], ys[i], xs[i + 1], ys[i + 1], phase, on,
                       off, travelled, kNoLimit, keep);
            continue;
        }
        // A segment too long for its length to be a number has no pattern
        // to pass over: it is left without pieces and the phase as it was.
        if (!std::isfinite(length)) {
            continue;
        }
        double ax = 0, ay = 0, bx = 0, by = 0, t0 = 0, t1 = 1;
        if (!ClipSegmentToBox(xs[i], ys[i], xs[i + 1], ys[i + 1], window->left, window->top,
                              window->right, window->bottom, ax, ay, bx, by, t0, t1)) {
            PassStretch(phase, length, on, off);
            continue;
        }
        // Pass what lies before the window, start cutting at the last piece
        // boundary before it and stop after the first one beyond it.
        // Lengths from here on count from the cut's start: far from it a
        // piece's few pixels would be lost in rounding. The cut starts within
        // a period before the window, so the window's own length and a
        // period bound it whatever the scale.
        const double head = PassWholePieces(phase, t0 * length, on, off);
        double x = xs[i], y = ys[i];
        stepper.Step(x, y, head);
        double travelled = 0;
        const double limit = (t1 - t0) * length + (on + off);
        if (!StepPieces(stepper, onList, offList, x, y, xs[i + 1], ys[i + 1], phase, on, off,
                        travelled, limit)) {
            PassStretch(phase, (length - head) - travelled, on, off);
        }
    }
}

void SplitDashDotPolyline(KComline& dashList, KComline& dotList, KComline& gapList,
                          const double* xs, const double* ys, int count, int dash, int gap,
                          int dot, const KDashWindow* window) {
    KComline cells;
    SplitDashPolyline(cells, gapList, xs, ys, count, dash + gap + dot, dot, window);
    DivideCells(cells, dashList, dotList, dash, gap, dot);
}
