#include "core/draw/kdashsplit.h"

#include <cmath>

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

void SplitDashPolyline(KComline& onList, KComline& offList, const double* xs, const double* ys,
                       int count, int on, int off) {
    if (!UsablePattern(on, off)) {
        return;
    }
    bool phaseOn = true;
    double remaining = on;
    for (int i = 0; i + 1 < count; ++i) {
        const Stepper stepper(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        if (stepper.Degenerate()) {
            continue;
        }
        double x = xs[i], y = ys[i];
        double ex = x, ey = y;
        stepper.Step(ex, ey, remaining);
        while (stepper.Complete(ex, ey) && !(ex == x && ey == y && remaining > 0)) {
            (phaseOn ? onList : offList).AddSegment(x, y, ex, ey);
            x = ex;
            y = ey;
            phaseOn = !phaseOn;
            remaining = phaseOn ? on : off;
            stepper.Step(ex, ey, remaining);
        }
        (phaseOn ? onList : offList).AddSegment(x, y, xs[i + 1], ys[i + 1]);
        // The pattern runs on in whole pixels: the fraction of the last,
        // partial piece is dropped from the count.
        // After a completed piece remaining holds the current phase's full
        // length, so one subtraction serves both cases.
        const double restX = xs[i + 1] - x;
        const double restY = ys[i + 1] - y;
        remaining -= std::trunc(std::sqrt(restX * restX + restY * restY));
    }
}

void SplitDashDotPolyline(KComline& dashList, KComline& dotList, KComline& gapList,
                          const double* xs, const double* ys, int count, int dash, int gap,
                          int dot) {
    KComline cells;
    SplitDashPolyline(cells, gapList, xs, ys, count, dash + gap + dot, dot);
    DivideCells(cells, dashList, dotList, dash, gap, dot);
}
