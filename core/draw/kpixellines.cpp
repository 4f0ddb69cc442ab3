#include "core/draw/kpixellines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <emmintrin.h>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"
#include "platform/surface/ksurface.h"

namespace {

// The blend weights of smooth lines are the single-precision values of 0.85
// and 0.15 (0.8500000238418579 and 0.15000000596046448), not the decimals.
constexpr double kNearWeight = static_cast<double>(0.85f);
constexpr double kFarWeight = static_cast<double>(0.15f);
// A pixel loop starts at most this many steps before what can show. Steps
// within the margin are taken one by one, so the visible pixels of a line that
// begins off the surface are exactly those of stepping from its first pixel;
// a line running far off the surface (a deep zoom) costs nothing extra.
constexpr int kStepMargin = 4096;
// Pixel coordinates are held within this before they become ints; nothing
// this far away reaches a surface.
constexpr double kFarAway = 1 << 30;

// A minor coordinate held within reach of an int; NaN gives 0.
double Held(double value) {
    return std::isnan(value) ? 0 : std::clamp(value, -kFarAway, kFarAway);
}

// The floor of a held value, without a library call on the pixel path.
int FloorOfHeld(double held) {
    const int whole = static_cast<int>(held);
    return whole > held ? whole - 1 : whole;
}

int Floor(double value) {
    return FloorOfHeld(Held(value));
}

bool Finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

bool IsEmpty(const KDeviceRect& box) {
    return box.right <= box.left || box.bottom <= box.top;
}

struct Span {
    int first;
    int last;
};

// The part of the loop first..last that lies within low..high, widened by the
// margin on both sides.
Span Clip(int first, int last, int low, int high, int margin) {
    const long long from = std::max<long long>(first, static_cast<long long>(low) - margin);
    const long long to = std::min<long long>(last, static_cast<long long>(high) + margin);
    return {static_cast<int>(from), static_cast<int>(std::max(to, from - 1))};
}

enum class Walk { Vertical, Horizontal, XMajor, YMajor };

// The minor coordinate at the first step taken: the line's own start when the
// loop starts at its first pixel, else computed for the skipped steps.
double StartMinor(double major1, double minor1, double slope, int first) {
    const double start = std::trunc(major1);
    return first == start ? minor1 : minor1 + slope * (first - start);
}

// Steps the major coordinate a from int(a1) to int(a2) (ends ordered first),
// the minor b starting at b1 and growing by the slope per step, and hands
// each step to plot(walk, a, b). Inlined into each drawing loop: a call per
// line with the plot handed over costs more than short lines take to step.
// Ends so far apart that their differences overflow give no slope and no
// pixels.
template <typename Plot>
[[gnu::always_inline]] inline void StepAlong(Walk walk, double a1, double b1, double a2,
                                             double b2, int low, int high, Plot plot) {
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const double slope = a2 == a1 ? 0 : (b2 - b1) / (a2 - a1);
    if (std::isnan(slope)) {
        return;
    }
    const Span steps = Clip(PixelTrunc(a1), PixelTrunc(a2), low, high, kStepMargin);
    double b = StartMinor(a1, b1, slope, steps.first);
    for (int a = steps.first; a <= steps.last; ++a) {
        plot(walk, a, b);
        b += slope;
    }
}

// Steps along a line pixel by pixel on its major axis and hands each step to
// plot(walk, major, minor): for Vertical and YMajor the major value is a row
// and the minor an x; otherwise a column and a y. The cases are tested in
// this order; |dy| = |dx| steps by rows.
template <typename Plot>
void WalkLine(const KDeviceRect& box, double x1, double y1, double x2, double y2, Plot plot) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    Walk walk = Walk::YMajor;
    if (dx == 0) {
        walk = Walk::Vertical;
    } else if (dy == 0) {
        walk = Walk::Horizontal;
    } else if (std::fabs(dy) < std::fabs(dx)) {
        walk = Walk::XMajor;
    }
    if (walk == Walk::Horizontal || walk == Walk::XMajor) {
        StepAlong(walk, x1, y1, x2, y2, box.left, box.right - 1, plot);
    } else {
        StepAlong(walk, y1, x1, y2, x2, box.top, box.bottom - 1, plot);
    }
}

// A colour and the background it is blended against, channel by channel.
// Each blended channel is int(c * w + g * (1 - w)), cut to its low 8 bits,
// and the result is the pixel as the surface stores it (QRgb, opaque). The
// three channels go through the same double arithmetic in SIMD lanes (a
// product and a sum each, rounded as the scalar expression rounds them).
class Blender {
public:
    Blender(KColorRef color, KColorRef background)
        : m_colorBG(_mm_set_pd(KGreenOf(color), KBlueOf(color))),
          m_colorR(_mm_set_pd(0, KRedOf(color))),
          m_backgroundBG(_mm_set_pd(KGreenOf(background), KBlueOf(background))),
          m_backgroundR(_mm_set_pd(0, KRedOf(background))) {}

    // The colour at weight w.
    QRgb operator()(double weight) const { return Mix(weight, 1 - weight); }

    // The pair of a step whose minor coordinate lies t past the pixel it
    // starts in: the first pixel at weight 1 - t, the second at t. Either
    // pixel's background weight is 1 minus its own weight, computed as such.
    void Pair(double t, QRgb& first, QRgb& second) const {
        const double w = 1 - t;
        first = Mix(w, 1 - w);
        second = Mix(t, w);
    }

private:
    QRgb Mix(double weight, double rest) const {
        const __m128d w = _mm_set1_pd(weight);
        const __m128d r = _mm_set1_pd(rest);
        const __m128d bg = _mm_add_pd(_mm_mul_pd(m_colorBG, w), _mm_mul_pd(m_backgroundBG, r));
        const __m128d red = _mm_add_pd(_mm_mul_pd(m_colorR, w), _mm_mul_pd(m_backgroundR, r));
        // Lanes blue, green, red, 0 as ints, each cut to 8 bits, then packed
        // to bytes: the QRgb order without its alpha.
        __m128i channels = _mm_unpacklo_epi64(_mm_cvttpd_epi32(bg), _mm_cvttpd_epi32(red));
        channels = _mm_and_si128(channels, _mm_set1_epi32(0xFF));
        channels = _mm_packus_epi16(_mm_packs_epi32(channels, channels), channels);
        return static_cast<QRgb>(_mm_cvtsi128_si32(channels)) | 0xFF000000u;
    }

    __m128d m_colorBG;
    __m128d m_colorR;
    __m128d m_backgroundBG;
    __m128d m_backgroundR;
};

// The surface as one primitive draws on it: the clip box taken once and,
// while the surface draws plain pixels, its rows written directly with the
// bytes SetPixel would write. Lives for one primitive only, during which
// nothing else draws on the surface.
class PixelTarget {
public:
    explicit PixelTarget(KSurface* dc)
        : m_dc(dc), m_box(dc->GetClipBox()), m_rows(dc->GetPixelRows()) {}

    const KDeviceRect& Box() const { return m_box; }
    // The rows written directly; no bits while the surface blends or clips.
    const KSurface::PixelRows& Rows() const { return m_rows; }

    void Set(int x, int y, KColorRef color) {
        SetRgb(x, y, qRgb(KRedOf(color), KGreenOf(color), KBlueOf(color)));
    }

    // An opaque pixel as the surface stores it.
    void SetRgb(int x, int y, QRgb rgb) {
        if (!m_rows.bits) {
            m_dc->SetPixel(x, y, KRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
            return;
        }
        const long long dx = static_cast<long long>(x) + m_rows.offsetX;
        const long long dy = static_cast<long long>(y) + m_rows.offsetY;
        if (dx < 0 || dy < 0 || dx >= m_rows.width || dy >= m_rows.height) {
            return;
        }
        m_rows.bits[dy * m_rows.stride + dx] = rgb;
    }

private:
    KSurface* m_dc;
    KDeviceRect m_box;
    KSurface::PixelRows m_rows;
};

void PlainLine(PixelTarget& target, double x1, double y1, double x2, double y2, KColorRef color) {
    if (!Finite(x1, y1, x2, y2)) {
        return;
    }
    WalkLine(target.Box(), x1, y1, x2, y2, [&target, color](Walk walk, int major, double minor) {
        if (walk == Walk::Vertical || walk == Walk::YMajor) {
            target.Set(PixelTrunc(minor), major, color);
        } else {
            target.Set(major, PixelTrunc(minor), color);
        }
    });
}

// Minor coordinates within this need no holding (Held) on the way.
constexpr double kNearby = 1 << 28;

// A slanted smooth line (neither coordinate constant) whose every pixel lies
// on the surface's rows, drawn without a test per pixel: the steps, the minor
// coordinate and the pixels are those of WalkLine and SmoothLine. False, with
// nothing drawn, when the line is not such a one.
bool SlantedOnRows(PixelTarget& target, const Blender& blend, double x1, double y1, double x2,
                   double y2) {
    const KSurface::PixelRows& rows = target.Rows();
    if (!rows.bits || x1 == x2 || y1 == y2) {
        return false;
    }
    const bool yMajor = !(std::fabs(y2 - y1) < std::fabs(x2 - x1));
    double a1 = yMajor ? y1 : x1;
    double b1 = yMajor ? x1 : y1;
    double a2 = yMajor ? y2 : x2;
    double b2 = yMajor ? x2 : y2;
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const double low = std::min(b1, b2);
    const double high = std::max(b1, b2);
    const double slope = (b2 - b1) / (a2 - a1);
    if (std::isnan(slope) || !(low > -kNearby && high < kNearby)) {
        return false;
    }
    const KDeviceRect& box = target.Box();
    const Span steps = yMajor ? Clip(PixelTrunc(a1), PixelTrunc(a2), box.top, box.bottom - 1, kStepMargin)
                              : Clip(PixelTrunc(a1), PixelTrunc(a2), box.left, box.right - 1, kStepMargin);
    const long long majorOffset = yMajor ? rows.offsetY : rows.offsetX;
    const long long minorOffset = yMajor ? rows.offsetX : rows.offsetY;
    const long long majorSize = yMajor ? rows.height : rows.width;
    const long long minorSize = yMajor ? rows.width : rows.height;
    // A step moves the minor coordinate by at most one, and the walk takes
    // at most one step beyond the ends: three pixels of room cover both
    // pixels of every step.
    if (steps.first + majorOffset < 0 || steps.last + majorOffset >= majorSize ||
        FloorOfHeld(low) - 3 + minorOffset < 0 || FloorOfHeld(high) + 3 + minorOffset >= minorSize) {
        return false;
    }
    QRgb* const bits = rows.bits;
    const qsizetype stride = rows.stride;
    double b = StartMinor(a1, b1, slope, steps.first);
    for (int a = steps.first; a <= steps.last; ++a) {
        const int base = FloorOfHeld(b);
        QRgb first = 0;
        QRgb second = 0;
        blend.Pair(b - base, first, second);
        if (yMajor) {
            QRgb* const row = bits + (a + rows.offsetY) * stride + rows.offsetX;
            row[base] = first;
            row[base + 1] = second;
        } else {
            QRgb* const column = bits + rows.offsetY * stride + a + rows.offsetX;
            column[base * stride] = first;
            column[(base + 1) * stride] = second;
        }
        b += slope;
    }
    return true;
}

void SmoothLine(PixelTarget& target, double x1, double y1, double x2, double y2, KColorRef color,
                KColorRef background) {
    if (!Finite(x1, y1, x2, y2)) {
        return;
    }
    const Blender blend(color, background);
    if (SlantedOnRows(target, blend, x1, y1, x2, y2)) {
        return;
    }
    // Axis-parallel lines split a fixed pair of weights by the side of the
    // pixel centre they pass. The pixel pair starts at the floor of the minor
    // coordinate, so weights stay within 0..1 left of or above the surface too.
    const double straightMinor = x1 == x2 ? x1 : y1;
    const double fraction = straightMinor - Floor(straightMinor);
    const QRgb nearColor = blend(fraction > 0.5 ? kFarWeight : kNearWeight);
    const QRgb farColor = blend(fraction > 0.5 ? kNearWeight : kFarWeight);
    WalkLine(target.Box(), x1, y1, x2, y2, [&](Walk walk, int major, double minor) {
        // The weight comes from the position held as the pixel is: far off
        // the surface (or not a number) both stay in range.
        const double held = Held(minor);
        const int base = FloorOfHeld(held);
        QRgb first = nearColor;
        QRgb second = farColor;
        if (walk == Walk::XMajor || walk == Walk::YMajor) {
            blend.Pair(held - base, first, second);
        }
        if (walk == Walk::Vertical || walk == Walk::YMajor) {
            target.SetRgb(base, major, first);
            target.SetRgb(base + 1, major, second);
        } else {
            target.SetRgb(major, base, first);
            target.SetRgb(major, base + 1, second);
        }
    });
}

void Segment(PixelTarget& target, double x1, double y1, double x2, double y2, KColorRef color,
             std::optional<KColorRef> reference) {
    if (reference) {
        SmoothLine(target, x1, y1, x2, y2, color, *reference);
    } else {
        PlainLine(target, x1, y1, x2, y2, color);
    }
}

// One edge of a band, with its line in the form the row or column scan needs.
struct BandEdge {
    BandEdge(bool xMajor, double x1, double y1, double x2, double y2) : xMajor(xMajor) {
        if (xMajor ? y1 > y2 : x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        xa = x1;
        ya = y1;
        xb = x2;
        yb = y2;
        vertical = xb == xa;
        horizontal = yb == ya;
        if (!vertical && !horizontal) {
            k = (yb - ya) / (xb - xa);
            b = ya - xa * k;
            inverseK = 1 / k;
            interceptX = -(inverseK * b);
        }
    }

    // The x of the edge on row v (x-major bands) or its y on column v.
    bool Answer(double v, double& answer) const {
        if (xMajor) {
            if (horizontal || v < ya || v > yb) {
                return false;
            }
            answer = vertical ? xa : v * inverseK + interceptX;
            return true;
        }
        if (vertical || v < xa || v > xb) {
            return false;
        }
        answer = horizontal ? ya : v * k + b;
        return true;
    }

    bool xMajor;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    bool vertical = false;
    bool horizontal = false;
    double k = 0, b = 0, inverseK = 0, interceptX = 0;
};

// The corners (0 for P1 .. 3 for P4) that each band edge joins, in the order
// the edges are asked: the long sides P1-P2 and P3-P4, then the ends P1-P3
// and P2-P4.
constexpr int kEdgeCorners[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};

// The corner that two band edges share, or -1.
int SharedCorner(int a, int b) {
    for (int ca : kEdgeCorners[a]) {
        for (int cb : kEdgeCorners[b]) {
            if (ca == cb) {
                return ca;
            }
        }
    }
    return -1;
}

// The pixel outlines: the polyline moved sideways by a constant distance,
// one point per vertex (parallel neighbours keep the first one's end).
void OffsetChain(std::vector<double>& outX, std::vector<double>& outY, const double* xs,
                 const double* ys, int count, double distance) {
    const KPointList::Coords x(xs, xs + count), y(ys, ys + count);
    KPointList::ParallelPolicy policy;
    policy.join = KPointList::Join::FirstEnd;
    KPointList::Parallel(x, y, outX, outY, distance, distance, policy);
}

}  // namespace

int PixelTrunc(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFarAway, kFarAway));
}

bool ClipSegmentToBox(double x1, double y1, double x2, double y2, double left, double top,
                      double right, double bottom, double& ax, double& ay, double& bx, double& by,
                      double& t0, double& t1) {
    if (!Finite(x1, y1, x2, y2) || (x1 == x2 && y1 == y2)) {
        return false;
    }
    // Walk the major axis (m) and compute the minor one (n) from differences
    // to the first end, which stay exact where the ends are far away.
    const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const double m1 = xMajor ? x1 : y1, m2 = xMajor ? x2 : y2;
    const double n1 = xMajor ? y1 : x1, n2 = xMajor ? y2 : x2;
    const double mLow = xMajor ? left : top, mHigh = xMajor ? right : bottom;
    const double nLow = xMajor ? top : left, nHigh = xMajor ? bottom : right;
    const double slope = (n2 - n1) / (m2 - m1);
    double low = std::max(std::min(m1, m2), mLow);
    double high = std::min(std::max(m1, m2), mHigh);
    if (slope != 0) {
        const double a = m1 + (nLow - n1) / slope;
        const double b = m1 + (nHigh - n1) / slope;
        low = std::max(low, std::min(a, b));
        high = std::min(high, std::max(a, b));
    } else if (n1 < nLow || n1 > nHigh) {
        return false;
    }
    if (!(low <= high)) {
        return false;
    }
    // In the segment's own direction.
    const double first = m1 <= m2 ? low : high;
    const double last = m1 <= m2 ? high : low;
    const double nFirst = n1 + (first - m1) * slope;
    const double nLast = n1 + (last - m1) * slope;
    ax = xMajor ? first : nFirst;
    ay = xMajor ? nFirst : first;
    bx = xMajor ? last : nLast;
    by = xMajor ? nLast : last;
    t0 = (first - m1) / (m2 - m1);
    t1 = (last - m1) / (m2 - m1);
    return true;
}

void DrawPixelLine(KSurface* dc, double x1, double y1, double x2, double y2, KColorRef color) {
    if (dc) {
        PixelTarget target(dc);
        PlainLine(target, x1, y1, x2, y2, color);
    }
}

void DrawSmoothPixelLine(KSurface* dc, double x1, double y1, double x2, double y2, KColorRef color,
                         KColorRef background) {
    if (dc) {
        PixelTarget target(dc);
        SmoothLine(target, x1, y1, x2, y2, color, background);
    }
}

void DrawPixelSegment(KSurface* dc, double x1, double y1, double x2, double y2, int,
                      KColorRef color, std::optional<KColorRef> reference) {
    if (dc) {
        PixelTarget target(dc);
        Segment(target, x1, y1, x2, y2, color, reference);
    }
}

void DrawPixelPieces(KSurface* dc, const std::vector<double>& xs, const std::vector<double>& ys,
                     KColorRef color, std::optional<KColorRef> reference) {
    if (!dc) {
        return;
    }
    PixelTarget target(dc);
    const size_t count = std::min(xs.size(), ys.size()) / 2;
    for (size_t k = 0; k < count; ++k) {
        Segment(target, xs[2 * k], ys[2 * k], xs[2 * k + 1], ys[2 * k + 1], color, reference);
    }
}

namespace {

void Band(PixelTarget& target, double x1, double y1, double x2, double y2, double x3, double y3,
          double x4, double y4, KColorRef color, std::optional<KColorRef> reference) {
    if (!Finite(x1, y1, x2, y2) || !Finite(x3, y3, x4, y4)) {
        return;
    }
    if (x1 == x2 && y1 == y2 && x3 == x4 && y3 == y4) {
        return;
    }
    const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const double minX = std::min({x1, x2, x3, x4});
    const double maxX = std::max({x1, x2, x3, x4});
    const double minY = std::min({y1, y2, y3, y4});
    const double maxY = std::max({y1, y2, y3, y4});
    const BandEdge edges[] = {
        BandEdge(xMajor, x1, y1, x2, y2),
        BandEdge(xMajor, x3, y3, x4, y4),
        BandEdge(xMajor, x1, y1, x3, y3),
        BandEdge(xMajor, x2, y2, x4, y4),
    };
    if (reference) {
        // Blended long sides first; the fill then overwrites what falls inside.
        SmoothLine(target, edges[0].xa, edges[0].ya, edges[0].xb, edges[0].yb, color, *reference);
        SmoothLine(target, edges[1].xa, edges[1].ya, edges[1].xb, edges[1].yb, color, *reference);
    }
    const KDeviceRect& box = target.Box();
    if (IsEmpty(box)) {
        return;
    }
    // Rows of an x-major band, columns of a y-major one; each pixel stands on
    // its own, so the scan is cut to what can show without changing any.
    const double low = xMajor ? minY : minX;
    const double high = xMajor ? maxY : maxX;
    const Span lines =
        xMajor ? Clip(PixelTrunc(low), PixelTrunc(std::floor(high)), box.top, box.bottom - 1, 0)
               : Clip(PixelTrunc(low), PixelTrunc(std::floor(high)), box.left, box.right - 1, 0);
    // Each corner's position across the scan lines.
    const double cornerLine[4] = {xMajor ? y1 : x1, xMajor ? y2 : x2, xMajor ? y3 : x3,
                                  xMajor ? y4 : x4};
    for (int v = lines.first; v <= lines.last; ++v) {
        double answers[4] = {0, 0, 0, 0};
        int answered[4] = {0, 0, 0, 0};
        int found = 0;
        for (int e = 0; e < 4; ++e) {
            if (edges[e].Answer(v, answers[found])) {
                answered[found++] = e;
            }
        }
        if (found < 2) {
            continue;
        }
        // The first two answers bound the span, except on a scan line through
        // a corner where those two are the edges that meet there: both give
        // the corner, and the band's other side is the next edge that answers.
        // Taking the corner alone would leave a gap across a wide line.
        int second = 1;
        const int corner = SharedCorner(answered[0], answered[1]);
        if (found > 2 && corner >= 0 && cornerLine[corner] == v) {
            second = 2;
        }
        const double lo = std::min(answers[0], answers[second]);
        const double hi = std::max(answers[0], answers[second]);
        const Span run =
            xMajor ? Clip(PixelTrunc(lo), PixelTrunc(std::floor(hi)), box.left, box.right - 1, 0)
                   : Clip(PixelTrunc(lo), PixelTrunc(std::floor(hi)), box.top, box.bottom - 1, 0);
        // u and v are whole here, so rounding them half down changes nothing.
        for (int u = run.first; u <= run.last; ++u) {
            if (xMajor) {
                target.Set(u, v, color);
            } else {
                target.Set(v, u, color);
            }
        }
    }
}

}  // namespace

void FillBand(KSurface* dc, double x1, double y1, double x2, double y2, double x3, double y3,
              double x4, double y4, KColorRef color, std::optional<KColorRef> reference) {
    if (dc) {
        PixelTarget target(dc);
        Band(target, x1, y1, x2, y2, x3, y3, x4, y4, color, reference);
    }
}

void DrawWidePolyline(KSurface* dc, const double* xs, const double* ys, int count, int width,
                      KColorRef color, std::optional<KColorRef> reference) {
    if (!dc || width == 0 || count < 2) {
        return;
    }
    PixelTarget target(dc);
    if (width == 1) {
        for (int i = 0; i + 1 < count; ++i) {
            Segment(target, xs[i], ys[i], xs[i + 1], ys[i + 1], color, reference);
        }
        return;
    }
    // An odd width puts its extra pixel on the negative side (5: +2 and -3).
    const int half = width / 2;
    std::vector<double> leftX, leftY, rightX, rightY;
    OffsetPolyline(leftX, leftY, xs, ys, count, half);
    OffsetPolyline(rightX, rightY, xs, ys, count, -(width - half));
    if (leftX.size() != rightX.size()) {
        return;
    }
    for (size_t i = 0; i + 1 < leftX.size(); ++i) {
        Band(target, leftX[i], leftY[i], leftX[i + 1], leftY[i + 1], rightX[i], rightY[i],
             rightX[i + 1], rightY[i + 1], color, reference);
    }
}

void OffsetPolyline(std::vector<double>& outX, std::vector<double>& outY, const double* xs,
                    const double* ys, int count, double distance) {
    if (count < 2) {
        return;
    }
    if (distance == 0) {
        outX.assign(xs, xs + count);
        outY.assign(ys, ys + count);
        return;
    }
    OffsetChain(outX, outY, xs, ys, count, distance);
}

void OffsetPolygon(std::vector<double>& outX, std::vector<double>& outY, const double* xs,
                   const double* ys, int count, double distance) {
    if (count < 3) {
        return;
    }
    if (distance == 0) {
        outX.assign(xs, xs + count);
        outY.assign(ys, ys + count);
        return;
    }
    OffsetChain(outX, outY, xs, ys, count, distance);
    const size_t n = outX.size();
    if (n < 2) {
        return;
    }
    double ox = 0, oy = 0;
    if (KMath::IntersectPoint(ox, oy, outX[1], outY[1], outX[0], outY[0], outX[n - 2], outY[n - 2],
                              outX[n - 1], outY[n - 1]) != 0) {
        outX[0] = outX[n - 1] = ox;
        outY[0] = outY[n - 1] = oy;
    }
}
