/*
 * Lays copies of outlines greedily, one at a time, along a bed of fixed width, working in strips
 * and cells of kStep. AddCopy turns each outline, plain and half-turned, into engine axes and
 * per-strip spans. The bands hold, strip by strip, the merged occupied intervals that placed
 * copies leave. For each copy, FindPosition slides the shape right in each row until no span meets
 * an interval, Evaluate scores the result by how far it lengthens the bands, and Place merges it
 * and records it with the layout check. Reset must succeed before Run or RunAttempt do anything,
 * and Prepare re-lays kept copies before each run.
 */
#include "marker/engines/knestengine.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

#include "core/model/geometry/kangles.h"
#include "marker/engines/kmarunstate.h"
#include "marker/model/geometry/kmoutline.h"

namespace {

// Rounds the quotient toward minus infinity for a positive divisor: -7 by 2 gives -4, where plain
// division gives -3.
int32_t FloorDiv32(int64_t v, int32_t d) {
    return static_cast<int32_t>(v >= 0 ? v / d : -((-v + d - 1) / d));
}

// Rounds up by flooring the negated value: 7 by 2 gives -(-4) = 4, and an exact 8 by 2 stays 4.
int32_t CeilDiv(int64_t v, int32_t d) { return -FloorDiv32(-v, d); }

}  // namespace

// Linear congruential step on the caller's state. The result takes bits 16 to 30, so it lies in
// 0..32767, and one seed always repeats the same sequence.
int KNestEngine::NextRandom(uint32_t& state) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

// Each seed's weights come from a single draw on state 100·k. For k = 0 the draw is 38, giving
// 3·0.2 = 0.6, 3/7, 2/9 and 38 + 20 = 58. The first three lie below 1 in fifths, sevenths and
// ninths, and the last lies in 20..519.
KNestEngine::Weights KNestEngine::MakeWeights(int k) {
    uint32_t state = static_cast<uint32_t>(100 * k);
    const int r = NextRandom(state);
    return {(r % 5) * 0.2, (r % 7) / 7.0, (r % 9) / 9.0, r % 500 + 20};
}

KNestEngine::KNestEngine() { Reset(); }

// Clears the pieces and shapes and reserves the work buffers. When memory runs out it returns
// false with m_ready left false, and Run and RunAttempt then return without laying anything.
bool KNestEngine::Reset() {
    m_ready = false;
    for (int k = 0; k < kSeeds; ++k) m_weights[k] = MakeWeights(k);
    m_results.fill(0);
    m_pieces.clear();
    m_vx.clear();
    m_vy.clear();
    m_shapes.clear();
    m_usedLength = 0;
    try {
        m_spanWork.reserve(kSpanCapacity);
        m_work.reserve(kWorkCapacity);
        m_bandEnds.reserve(kBandCapacity);
        m_intervalCapacity = kIntervalCapacity;
        // Inside the try because it allocates the bands.
        ResetPlacement();
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_ready = true;
    return true;
}

// Forgets every placement but leaves the pieces' x and y, which Prepare reads afterwards. With a
// width of two steps the band count is (2 + 1) + 3 = 6, and a negative width counts as zero.
void KNestEngine::ResetPlacement() {
    for (KNestPiece& piece : m_pieces) {
        piece.flags &= ~(KNestPiece::kPlaced | KNestPiece::kSkipped | KNestPiece::kTried);
    }
    const size_t bands = static_cast<size_t>(std::max(m_width, 0) + kStep) / kStep + 3;
    m_bands.assign(bands, {});
    m_bandEnds.assign(bands, 0);
    m_intervalCount = 0;
    m_usedLength = 0;
    m_startRow = 0;
    m_check = KMALayoutCheck(-1, m_width);
}

// Only reads the stop request. Unlike ShouldStop it never waits on a pause, so the searches can
// call it often.
bool KNestEngine::Stopping() const { return m_state && m_state->StopRequested(); }

void KNestEngine::Message(const std::string& text, const std::string& caption) const {
    if (m_onMessage) m_onMessage(text, caption);
}

// Adds one copy as a piece record with two shapes, plain and half-turned about its box centre.
// They are pushed in that order, so piece i owns shapes 2i and 2i + 1, a pairing Permute keeps.
void KNestEngine::AddCopy(const KMOutline& outline, KMMarkEnding* piece, int right) {
    KMOutline plain = outline;
    plain._InitRect();
    KMOutline turned = plain;
    turned._Rotate(static_cast<int32_t>((int64_t{plain.m_left} + plain.m_right) / 2),
                   static_cast<int32_t>((int64_t{plain.m_top} + plain.m_bottom) / 2), kPi);
    turned._InitRect();
    KNestPiece record;
    record.piece = piece;
    record.right = right;
    for (const KMOutline* original : {&plain, &turned}) {
        KMOutline grown = *original;
        // Half the spacing on each copy, so two neighbours end up a whole spacing apart.
        if (m_spacing > 0) grown._Expand(m_spacing / 2);
        grown._InitRect();
        Shape shape;
        for (int v = 0; v < grown.GetPointCount(); ++v) {
            // Engine axes: x from the grown box's left, and y measured up from its bottom.
            shape.x.push_back(grown.x[v] - grown.m_left);
            shape.y.push_back(grown.m_bottom - grown.y[v]);
        }
        shape.width = grown.m_right - grown.m_left;
        shape.height = grown.m_bottom - grown.m_top;
        // offsetX and offsetY say how far the ungrown outline lies inside the grown box; LayOffset
        // uses them with outlineHeight to map a placement back onto the bed.
        shape.offsetX = original->m_left - grown.m_left;
        shape.offsetY = grown.m_bottom - original->m_bottom;
        shape.outlineHeight = original->m_bottom - original->m_top;
        ComputeSpans(shape);
        m_shapes.push_back(std::move(shape));
    }
    // The record's size, vertices and area come from the plain grown shape, never the turned one.
    const Shape& shape = m_shapes[m_shapes.size() - 2];
    record.first = static_cast<int32_t>(m_vx.size());
    record.count = static_cast<int32_t>(shape.x.size());
    m_vx.insert(m_vx.end(), shape.x.begin(), shape.x.end());
    m_vy.insert(m_vy.end(), shape.y.begin(), shape.y.end());
    record.width = shape.width;
    record.height = shape.height;
    // Shoelace sum of the grown polygon. Half its absolute value divided by 10000 is the stored
    // area, the scale ComputeUtilisation undoes.
    double twice = 0;
    for (size_t v = 0; v < shape.x.size(); ++v) {
        const size_t w = (v + 1) % shape.x.size();
        twice += static_cast<double>(shape.x[v]) * shape.y[w] -
                 static_cast<double>(shape.x[w]) * shape.y[v];
    }
    record.area = static_cast<int64_t>(std::fabs(twice) / 2 / 10000);
    m_pieces.push_back(record);
}

namespace {

// Each edge of the outline (engine axes, relative to its minimum) within
// each 500 µm strip it crosses: the x range of that part, its ends on the
// strip's borders, so what the strip holds covers its whole height.
template <class Visit>
void ForEdgesInStrips(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, int strips,
                      int32_t step, Visit visit) {
    const size_t n = xs.size();
    for (size_t v = 0; v < n; ++v) {
        const double x0 = xs[v], y0 = ys[v];
        const double x1 = xs[(v + 1) % n], y1 = ys[(v + 1) % n];
        const double ylo = std::min(y0, y1), yhi = std::max(y0, y1);
        // Edges are clamped to the strips, so a point on the shape's top border falls in the last
        // strip.
        const int first = std::clamp(FloorDiv32(static_cast<int64_t>(ylo), step), 0, strips - 1);
        const int last = std::clamp(FloorDiv32(static_cast<int64_t>(yhi), step), 0, strips - 1);
        for (int k = first; k <= last; ++k) {
            const double from = std::max(ylo, static_cast<double>(k) * step);
            const double to = std::min(yhi, static_cast<double>(k + 1) * step);
            double low = 1e300, high = -1e300;
            for (const double y : {from, to}) {
                const double x = y1 == y0 ? (y == from ? std::min(x0, x1) : std::max(x0, x1))
                                          : x0 + (y - y0) * (x1 - x0) / (y1 - y0);
                low = std::min(low, x);
                high = std::max(high, x);
            }
            visit(k, low, high);
        }
    }
}

}  // namespace

// One span per strip, from the leftmost to the rightmost point of any edge within it, rounded out
// to whole steps, so hollows inside the strip count as occupied. With a step of 500, x from 1200
// to 2600 gives start 2 and length 4, cells covering 1000 to 3000.
void KNestEngine::ComputeSpans(Shape& shape) {
    const int strips = std::max(1, CeilDiv(shape.height, kStep));
    std::vector<double> low(strips, 1e300), high(strips, -1e300);
    ForEdgesInStrips(shape.x, shape.y, strips, kStep, [&](int k, double from, double to) {
        low[k] = std::min(low[k], from);
        high[k] = std::max(high[k], to);
    });
    shape.spans.clear();
    for (int k = 0; k < strips; ++k) {
        // A strip that no edge reaches gets no span.
        if (low[k] > high[k]) continue;
        const int32_t start = static_cast<int32_t>(std::floor(low[k] / kStep));
        const int32_t end = static_cast<int32_t>(std::ceil(high[k] / kStep));
        if (end > start) shape.spans.push_back({k, start, end - start});
    }
    ComputeSections(shape);
}

// Unlike the spans, sections keep gaps: each strip gets the union of its edges' parts and of the
// inside along its borders, split into disjoint runs of cells.
void KNestEngine::ComputeSections(Shape& shape) {
    const int strips = std::max(1, CeilDiv(shape.height, kStep));
    // What a strip holds projects onto x as its edges' parts within it and
    // the inside of the outline along its two borders.
    std::vector<std::vector<std::pair<double, double>>> runs(strips);
    ForEdgesInStrips(shape.x, shape.y, strips, kStep,
                     [&](int k, double from, double to) { runs[k].emplace_back(from, to); });
    const size_t n = shape.x.size();
    std::vector<double> crossings;
    for (int b = 0; b <= strips; ++b) {
        const double y = static_cast<double>(b) * kStep;
        // The inside just above and just below the border: both lie on it,
        // so both belong to the strips on either side.
        for (const bool above : {true, false}) {
            crossings.clear();
            for (size_t v = 0; v < n; ++v) {
                const double x0 = shape.x[v], y0 = shape.y[v];
                const double x1 = shape.x[(v + 1) % n], y1 = shape.y[(v + 1) % n];
                // A horizontal edge never crosses, since both its ends lie on one side, so the
                // division below never meets y1 == y0. The two comparisons decide whether a vertex
                // exactly on the border counts from above or from below.
                const bool crosses = above ? (y0 <= y) != (y1 <= y) : (y0 < y) != (y1 < y);
                if (crosses) crossings.push_back(x0 + (y - y0) * (x1 - x0) / (y1 - y0));
            }
            std::sort(crossings.begin(), crossings.end());
            // The sorted crossings pair up even-odd: the inside lies between the first and second,
            // the third and fourth, and so on.
            for (size_t c = 0; c + 1 < crossings.size(); c += 2) {
                for (const int k : {b - 1, b}) {
                    if (k >= 0 && k < strips) runs[k].emplace_back(crossings[c], crossings[c + 1]);
                }
            }
        }
    }
    shape.sections.clear();
    for (int k = 0; k < strips; ++k) {
        std::vector<std::pair<double, double>>& strip = runs[k];
        std::sort(strip.begin(), strip.end());
        const size_t begin = shape.sections.size();
        for (const auto& [from, to] : strip) {
            const int32_t start = static_cast<int32_t>(std::floor(from / kStep));
            const int32_t end = static_cast<int32_t>(std::ceil(to / kStep));
            Span* last = shape.sections.size() > begin ? &shape.sections.back() : nullptr;
            // Runs are sorted by start, so each one either overlaps or touches the last kept run
            // and widens it, or starts a new run; cells 2..5 and 5..7 become 2..7.
            if (last && start <= last->start + last->length) {
                last->length = std::max(last->length, end - last->start);
            } else {
                shape.sections.push_back({k, start, end - start});
            }
        }
        // Runs of no width (a vertex on a border) take no room.
        shape.sections.erase(std::remove_if(shape.sections.begin() + static_cast<ptrdiff_t>(begin),
                                            shape.sections.end(),
                                            [](const Span& span) { return span.length <= 0; }),
                             shape.sections.end());
    }
}

// Reorders the pieces and moves their shape pairs along with them. order must name each index
// exactly once, since a shape moved from twice would arrive empty.
void KNestEngine::Permute(const std::vector<size_t>& order) {
    std::vector<KNestPiece> pieces;
    std::vector<Shape> shapes;
    pieces.reserve(order.size());
    shapes.reserve(2 * order.size());
    for (const size_t i : order) {
        pieces.push_back(m_pieces[i]);
        shapes.push_back(std::move(m_shapes[2 * i]));
        shapes.push_back(std::move(m_shapes[2 * i + 1]));
    }
    m_pieces = std::move(pieces);
    m_shapes = std::move(shapes);
}

// Largest area first; the stable sort keeps equal areas in their present order.
void KNestEngine::SortByArea() {
    std::vector<size_t> order(m_pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_pieces[a].area > m_pieces[b].area; });
    Permute(order);
}

// kLength sorts by width and kWidth by height because the engine's x runs along the bed's length.
// The jitter scales each key by 1 + jitter·(u − 0.5), so a jitter of 0.2 moves a key at most 10%
// either way, and the same seed always gives the same order.
void KNestEngine::Reorder(OrderKey key, double jitter, uint32_t seed) {
    std::vector<double> keys;
    keys.reserve(m_pieces.size());
    uint32_t state = seed;
    for (const KNestPiece& piece : m_pieces) {
        double value = static_cast<double>(piece.area);
        if (key == OrderKey::kLength) value = piece.width;
        if (key == OrderKey::kWidth) value = piece.height;
        if (key == OrderKey::kBox) value = static_cast<double>(piece.width) * piece.height;
        const double u = NextRandom(state) / 32767.0;
        keys.push_back(value * (1 + jitter * (u - 0.5)));
    }
    std::vector<size_t> order(m_pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] > keys[b]; });
    Permute(order);
}

// Stacks pieces across the width in columns. When the next piece would pass the width, the column
// closes and the next one starts past its widest piece. With width 1000 and heights 400, 400, 400,
// the third piece goes to the foot of a new column. A column's first piece goes in even when it is
// taller than the width.
void KNestEngine::StartShelves() {
    int64_t x = 0, y = 0, shelf = 0;
    for (KNestPiece& piece : m_pieces) {
        if (y > 0 && y + piece.height > m_width) {
            x += shelf;
            y = shelf = 0;
        }
        piece.x = piece.savedX = static_cast<int32_t>(x);
        piece.y = piece.savedY = static_cast<int32_t>(y);
        y += piece.height;
        shelf = std::max<int64_t>(shelf, piece.width);
    }
}

// Returns the end of the band's first interval that overlaps start..end, or -1 when none does; a
// band outside the bands counts as free. With intervals 0..10 and 20..30, the range 12..18 gives
// -1 and 12..22 gives 30.
int32_t KNestEngine::Collision(int band, int32_t start, int32_t end) const {
    if (band < 0 || band >= static_cast<int>(m_bands.size())) return -1;
    const std::vector<Interval>& intervals = m_bands[band];
    // The first interval ending after start (ends ascend: the intervals are
    // disjoint and sorted); the search runs hot, hence plain indexes.
    const Interval* data = intervals.data();
    size_t low = 0, high = intervals.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (data[middle].start + data[middle].length <= start) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < intervals.size() && data[low].start < end ? data[low].start + data[low].length : -1;
}

// Finds the least column at which every span of the shape at this row is clear. Each colliding
// span pushes the column so that its start sits at the interval's end, and passes repeat until one
// moves nothing. hint names the span that pushed furthest, which is tried first next time to jump
// ahead. Once the column reaches best, -1 says this row cannot win.
int32_t KNestEngine::ColumnAt(const Shape& shape, int row, int32_t best, size_t& hint) const {
    const std::vector<Span>& spans = SpansOf(shape);
    int32_t column = 0;
    if (hint < spans.size()) {
        const Span& span = spans[hint];
        const int32_t end = Collision(row + span.band, span.start, span.start + span.length);
        if (end >= 0) column = end - span.start;
        if (best >= 0 && column >= best) return -1;
    }
    for (bool moved = true; moved;) {
        moved = false;
        int32_t furthest = 0;
        for (size_t j = 0; j < spans.size(); ++j) {
            const Span& span = spans[j];
            const int32_t start = column + span.start;
            const int32_t end = Collision(row + span.band, start, start + span.length);
            if (end < 0) continue;
            const int32_t push = end - span.start - column;
            column += push;
            moved = true;
            if (push > furthest) furthest = push, hint = j;
            if (best >= 0 && column >= best) return -1;
        }
    }
    return column;
}

// False only when the shape is taller than the bed; row 0 gives the first candidate. Copies in the
// first half of the order then try up to 51 rows ending at startRow. When startRow is past the
// last row, they try only the last row, and only if its column is below first − 51. Later copies
// try every row. A row wins only with a strictly smaller column, so ties keep the lower row, and
// column 0 ends the search.
bool KNestEngine::FindPosition(int i, const Shape& shape, int startRow, Position& at) const {
    if (shape.height > m_width) return false;
    // The highest row at which the shape still lies within the width.
    const int lastRow = (m_width - shape.height) / kStep;
    size_t hint = SpansOf(shape).size();
    const int32_t first = ColumnAt(shape, 0, -1, hint);
    int32_t best = first;
    int bestRow = 0;
    auto tryRow = [&](int row, int32_t limit) {
        const int32_t column = ColumnAt(shape, row, limit, hint);
        if (column >= 0 && column < limit) {
            best = column;
            bestRow = row;
        }
    };
    const int last = GetCount() - 1;
    if (best > 0) {
        if (i <= last / 2) {
            if (startRow <= lastRow) {
                for (int row = std::max(1, startRow - 50); row <= startRow && best > 0; ++row) {
                    if (Stopping()) break;
                    tryRow(row, best);
                }
            } else if (first - 51 > 0) {
                tryRow(lastRow, first - 51);
            }
        } else {
            for (int row = 1; row <= lastRow && best > 0; ++row) {
                // The stop is checked once every 64 rows to keep the scan cheap.
                if ((row & 63) == 0 && Stopping()) break;
                tryRow(row, best);
            }
        }
    }
    at.column = best;
    at.row = bestRow;
    return true;
}

// How far, summed over bands, the placement would push band ends right, in engine units: a span
// ending at cell 14 on a band ending at 10 adds 4 steps. Spans of one band must be adjacent in
// order.
double KNestEngine::Growth(const Shape& shape, const Position& at) const {
    int64_t growth = 0;
    const std::vector<Span>& spans = SpansOf(shape);
    for (size_t j = 0; j < spans.size(); ++j) {
        const Span& span = spans[j];
        // The last span of a band alone can move its end.
        if (j + 1 < spans.size() && spans[j + 1].band == span.band) continue;
        const int band = at.row + span.band;
        const int32_t end = at.column + span.start + span.length;
        const int32_t now = band < static_cast<int>(m_bandEnds.size()) ? m_bandEnds[band] : 0;
        if (end > now) growth += end - now;
    }
    return static_cast<double>(growth) * kStep;
}

// Scores the copy plain and, when turn is nonzero, half-turned; lower is better. Growth per unit
// of area is penalised, and wide and large copies are rewarded relative to the means that Prepare
// computed. Callers treat a score of kNoPlace or more as no place found.
KNestEngine::Position KNestEngine::Evaluate(int i, int startRow, int turn,
                                            const Weights& weights) const {
    Position best;
    const KNestPiece& piece = m_pieces[i];
    // At least 1, so a zero area cannot divide by zero.
    const double area = std::max<double>(1, static_cast<double>(piece.area));
    for (const bool turned : {false, true}) {
        if (turned && turn == 0) break;
        Position at;
        at.turned = turned;
        const Shape& shape = ShapeOf(i, turned);
        if (!FindPosition(i, shape, startRow, at)) continue;
        at.growth = Growth(shape, at);
        at.score = weights.growth * at.growth / area -
                   (weights.width * piece.width / m_meanWidth + weights.area * area / m_meanArea);
        if (at.score < best.score) best = at;
    }
    return best;
}

// Adds each span's cells to its band, joining intervals so that each band stays sorted and
// disjoint, which Collision's search needs. Returns false with a message when a band passes
// kLastBand or memory runs out.
bool KNestEngine::Merge(const Shape& shape, int32_t column, int row) {
    try {
        for (const Span& span : SpansOf(shape)) {
            const int band = row + span.band;
            if (band > kLastBand || band >= static_cast<int>(m_bands.size())) {
                Message("", kTooManyCaption);
                return false;
            }
            std::vector<Interval>& intervals = m_bands[band];
            Interval add{column + span.start, span.length};
            // Finds the first interval ending at or after the new start, so one that merely
            // touches it is joined too: 0..10 and 12..20 with 10..12 added become one interval
            // 0..20.
            auto it = std::partition_point(intervals.begin(), intervals.end(),
                                           [&add](const Interval& i) { return i.End() < add.start; });
            // Joins every interval it meets or touches.
            auto last = it;
            int32_t end = add.End();
            while (last != intervals.end() && last->start <= end) {
                add.start = std::min(add.start, last->start);
                end = std::max(end, last->End());
                ++last;
            }
            add.length = end - add.start;
            const size_t joined = static_cast<size_t>(last - it);
            it = intervals.erase(it, last);
            intervals.insert(it, add);
            // Net change: one interval in, every joined one out.
            m_intervalCount = m_intervalCount + 1 - joined;
            if (m_intervalCount > m_intervalCapacity) m_intervalCapacity *= 2;
            m_bandEnds[band] = std::max(m_bandEnds[band], end);
        }
    } catch (const std::bad_alloc&) {
        Message(kNoMemory, "");
        return false;
    }
    return true;
}

// The grown shape at the piece's position in engine axes, the form the layout check holds.
KMOutline KNestEngine::PlacedOutline(int i) const {
    const KNestPiece& piece = m_pieces[i];
    const Shape& shape = ShapeOf(i, piece.turn != 0);
    KMOutline outline;
    for (size_t v = 0; v < shape.x.size(); ++v) {
        outline.AddPoint(piece.x + shape.x[v], piece.y + shape.y[v]);
    }
    outline._InitRect();
    return outline;
}

// Maps a placement back to bed axes for the ungrown outline: width 1000, y 0, offsetY 50 and
// outlineHeight 300 give dy = 650, so the outline's far edge ends 50 short of the width.
void KNestEngine::LayOffset(int i, int32_t& dx, int32_t& dy) const {
    const KNestPiece& piece = m_pieces[i];
    const Shape& shape = ShapeOf(i, piece.turn != 0);
    dx = piece.x + shape.offsetX;
    dy = m_width - piece.y - shape.offsetY - shape.outlineHeight;
}

// Puts the piece at a position given in whole steps. When the layout check or Merge refuses, x and
// y go back to their saved values and the piece is marked skipped.
bool KNestEngine::Place(int i, const Position& at) {
    KNestPiece& piece = m_pieces[i];
    piece.savedX = piece.x;
    piece.savedY = piece.y;
    piece.x = at.column * kStep;
    piece.y = at.row * kStep;
    piece.turn = at.turned ? 1800 : 0;
    const KMOutline outline = PlacedOutline(i);
    if (!m_check.IsClear(outline) || !Merge(ShapeOf(i, at.turned), at.column, at.row)) {
        piece.x = piece.savedX;
        piece.y = piece.savedY;
        piece.flags |= KNestPiece::kSkipped;
        return false;
    }
    m_check.Add(outline);
    piece.flags |= KNestPiece::kPlaced;
    m_usedLength = std::max<int64_t>(m_usedLength, int64_t{piece.x} + piece.width);
    // The row past the copy's top plus one more: y 1000 and height 700 with steps of 500 give
    // ceil(1700/500) + 1 = 5.
    m_startRow = CeilDiv(int64_t{piece.y} + piece.height, kStep) + 1;
    return true;
}

// Percentage of width by used length that the placed areas cover; dividing both lengths by 100
// undoes the area's 10000 scale. Returns zero before anything is placed.
double KNestEngine::ComputeUtilisation() const {
    if (m_usedLength <= 0) return 0;
    double area = 0;
    for (const KNestPiece& piece : m_pieces) {
        if (piece.IsPlaced()) area += static_cast<double>(piece.area);
    }
    return area * 100 / ((m_width / 100.0) * (static_cast<double>(m_usedLength) / 100.0));
}

// Places copies in their present order with fixed weights, each at its best position or else
// skipped, and reports each one placed through m_onPlaced. Every turn of the loop flags the cursor
// piece placed or skipped, so the loop ends.
void KNestEngine::SinglePass() {
    const int n = GetCount();
    int cursor = 0;
    while (!Stopping()) {
        // Waits here while paused, which Stopping alone would not do.
        if (m_state && m_state->ShouldStop()) break;
        while (cursor < n && (m_pieces[cursor].flags & (KNestPiece::kPlaced | KNestPiece::kSkipped))) {
            ++cursor;
        }
        if (cursor >= n) break;
        const Position at = Evaluate(cursor, m_startRow, m_turn, kSingleWeights);
        if (Stopping()) break;
        if (at.score >= kNoPlace) {
            m_pieces[cursor].flags |= KNestPiece::kSkipped;
            continue;
        }
        if (Place(cursor, at) && m_onPlaced) m_onPlaced(m_pieces[cursor]);
    }
}

// Greedy with lookahead: each step evaluates a window of waiting copies and places the
// best-scoring one, then drops placed and skipped copies from the list. The first candidate is
// always evaluated, and nothing is reported through m_onPlaced.
void KNestEngine::Attempt(const Weights& weights) {
    const int last = GetCount() - 1;
    m_work.clear();
    for (int i = 0; i <= last; ++i) {
        if (!(m_pieces[i].flags & (KNestPiece::kPlaced | KNestPiece::kSkipped))) m_work.push_back(i);
    }
    for (int step = 0; !m_work.empty(); ++step) {
        if (m_state && m_state->ShouldStop()) return;
        int cost = 0;
        size_t chosen = m_work.size();
        Position best;
        for (size_t k = 0; k < m_work.size(); ++k) {
            const int i = m_work[k];
            // Copies in the later half of the order cost twice as much of the window.
            cost += i > last / 2 ? 2 : 1;
            if (cost > weights.window && k > 0) break;
            const Position at = Evaluate(i, m_startRow, m_turn, weights);
            if (Stopping()) return;
            if (at.score >= kNoPlace) {
                m_pieces[i].flags |= KNestPiece::kSkipped;
            } else if (at.score < best.score) {
                best = at;
                chosen = k;
            }
            // Also ends the window at the first copy past (last − step)/2, a bound that falls with
            // each step.
            if (i > (last - step) / 2) break;
        }
        if (chosen < m_work.size()) Place(m_work[chosen], best);
        m_work.erase(std::remove_if(m_work.begin(), m_work.end(),
                                    [this](int i) {
                                        return (m_pieces[i].flags &
                                                (KNestPiece::kPlaced | KNestPiece::kSkipped)) != 0;
                                    }),
                     m_work.end());
    }
}

// Copies placed in the last run are laid again at their positions before the run's own placements.
// Place may refuse one, and that copy is then skipped.
void KNestEngine::Prepare(int turn) {
    m_turn = turn;
    // The copies still placed keep their positions and go in first.
    std::vector<int> kept;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_pieces[i].IsPlaced()) kept.push_back(i);
    }
    ResetPlacement();
    for (const int i : kept) {
        Position at;
        // Positions set by Place are whole steps, so dividing recovers the cells.
        at.column = m_pieces[i].x / kStep;
        at.row = m_pieces[i].y / kStep;
        at.turned = m_pieces[i].turn != 0;
        Place(i, at);
    }
    double width = 0, area = 0;
    for (const KNestPiece& piece : m_pieces) {
        width += piece.width;
        area += static_cast<double>(piece.area);
    }
    // The means are taken over all copies, placed or not, and are at least 1 for Evaluate's
    // divisions.
    m_meanWidth = std::max(1.0, width / GetCount());
    m_meanArea = std::max(1.0, area / GetCount());
}

// Does nothing for a seed outside 0..kSeeds−1, for fewer than two copies or after a failed Reset.
// Mode 1 is the single pass and mode 2 the weighted attempt with the seed's weights; any other
// mode only re-lays the kept copies. The utilisation is stored under the seed.
void KNestEngine::Run(int seed, int turn, int mode) {
    if (seed < 0 || seed >= kSeeds || GetCount() < 2 || !m_ready) return;
    Prepare(turn);
    if (mode == 1) SinglePass();
    if (mode == 2) Attempt(m_weights[seed]);
    m_results[seed] = ComputeUtilisation();
}

// Same as mode 2 of Run but with the caller's weights. The utilisation is returned, not stored,
// and is 0 when nothing can run.
double KNestEngine::RunAttempt(const Weights& weights, int turn) {
    if (GetCount() < 2 || !m_ready) return 0;
    Prepare(turn);
    Attempt(weights);
    return ComputeUtilisation();
}
