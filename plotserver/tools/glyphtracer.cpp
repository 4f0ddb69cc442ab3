#include "plotserver/tools/glyphtracer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kCell = GlyphBitmap::kCell;
constexpr uint8_t kEndOfGlyph = 0x20;
// End branches this short (pixels) are left by the thinning at the corners
// of thick strokes, not drawn by the character.
constexpr double kShortestSpur = 4;
// Loops through a junction this short (pixels round) are specks in the
// outline.
constexpr double kShortestLoop = 8;
// Simplification tolerances (pixels) tried in turn until the strokes fit.
constexpr double kTolerances[] = {2, 3, 4, 6, 8, 12, 16, 24, 64};

using Pixels = std::vector<uint8_t>;

struct Point {
    double x;
    double y;
};

// A chain of centre-line pixels between two nodes (the same node for a loop
// through a junction); from and to are -1 for a closed line without nodes.
struct Chain {
    int from = -1;
    int to = -1;
    std::vector<Point> points;
};

struct Graph {
    std::vector<Point> nodes;
    std::vector<Chain> chains;
};

bool Ink(const Pixels& bits, int x, int y) {
    return x >= 0 && y >= 0 && x < kCell && y < kCell && bits[static_cast<size_t>(y * kCell + x)];
}

// Zhang-Suen thinning: peels the strokes down to one-pixel centre lines.
Pixels Thin(const GlyphBitmap& character) {
    Pixels bits(static_cast<size_t>(kCell * kCell));
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) bits[static_cast<size_t>(y * kCell + x)] = character.At(x, y);
    }
    std::vector<size_t> remove;
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            remove.clear();
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    if (!Ink(bits, x, y)) continue;
                    const int p[8] = {Ink(bits, x, y - 1),     Ink(bits, x + 1, y - 1), Ink(bits, x + 1, y),
                                      Ink(bits, x + 1, y + 1), Ink(bits, x, y + 1),     Ink(bits, x - 1, y + 1),
                                      Ink(bits, x - 1, y),     Ink(bits, x - 1, y - 1)};
                    int neighbours = 0, transitions = 0;
                    for (int i = 0; i < 8; ++i) {
                        neighbours += p[i];
                        if (!p[i] && p[(i + 1) % 8]) ++transitions;
                    }
                    if (neighbours < 2 || neighbours > 6 || transitions != 1) continue;
                    if (pass == 0 && (p[0] * p[2] * p[4] || p[2] * p[4] * p[6])) continue;
                    if (pass == 1 && (p[0] * p[2] * p[6] || p[0] * p[4] * p[6])) continue;
                    remove.push_back(static_cast<size_t>(y * kCell + x));
                }
            }
            for (size_t index : remove) bits[index] = 0;
            changed = changed || !remove.empty();
        }
    }
    // The thinning wears a small square dot away whole: such a piece keeps
    // its pixel nearest the middle.
    std::vector<int> labels;
    const int pieces = character.Pieces(&labels);
    std::vector<double> sumX(static_cast<size_t>(pieces)), sumY(sumX), count(sumX);
    std::vector<uint8_t> kept(static_cast<size_t>(pieces), 0);
    for (int i = 0; i < kCell * kCell; ++i) {
        const int piece = labels[static_cast<size_t>(i)];
        if (piece < 0) continue;
        sumX[static_cast<size_t>(piece)] += i % kCell;
        sumY[static_cast<size_t>(piece)] += i / kCell;
        ++count[static_cast<size_t>(piece)];
        if (bits[static_cast<size_t>(i)]) kept[static_cast<size_t>(piece)] = 1;
    }
    for (size_t piece = 0; piece < kept.size(); ++piece) {
        if (kept[piece]) continue;
        const double x = sumX[piece] / count[piece], y = sumY[piece] / count[piece];
        int nearest = -1;
        double best = 0;
        for (int i = 0; i < kCell * kCell; ++i) {
            if (labels[static_cast<size_t>(i)] != int(piece)) continue;
            const double d = std::hypot(i % kCell - x, i / kCell - y);
            if (nearest < 0 || d < best) {
                nearest = i;
                best = d;
            }
        }
        bits[static_cast<size_t>(nearest)] = 1;
    }
    return bits;
}

// The centre-line neighbours of a pixel: the four edge neighbours, and a
// corner neighbour only when no edge neighbour of both links them already.
// A pixel on a diagonal step so has two neighbours, not three, and is no
// junction.
int Neighbours(const Pixels& bits, int index, int (&out)[8]) {
    const int x = index % kCell, y = index / kCell;
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((!dx && !dy) || !Ink(bits, x + dx, y + dy)) continue;
            if (dx && dy && (Ink(bits, x + dx, y) || Ink(bits, x, y + dy))) continue;
            out[count++] = (y + dy) * kCell + x + dx;
        }
    }
    return count;
}

Point PixelPoint(int index) { return {double(index % kCell), double(index / kCell)}; }

double Length(const std::vector<Point>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return length;
}

// Nodes are the ends (fewer than two neighbours) and the junctions (more than
// two); touching junction pixels are one junction at their mean, on which
// every chain that meets it ends.
Graph TraceGraph(const Pixels& bits) {
    Graph graph;
    const int pixels = kCell * kCell;
    int around[8];
    std::vector<int> degree(static_cast<size_t>(pixels), 0);
    std::vector<int> nodeOf(static_cast<size_t>(pixels), -1);
    for (int i = 0; i < pixels; ++i) {
        if (bits[static_cast<size_t>(i)]) degree[static_cast<size_t>(i)] = Neighbours(bits, i, around);
    }
    auto isNode = [&](int i) { return bits[static_cast<size_t>(i)] && degree[static_cast<size_t>(i)] != 2; };
    std::vector<int> stack;
    for (int i = 0; i < pixels; ++i) {
        if (!isNode(i) || nodeOf[static_cast<size_t>(i)] >= 0) continue;
        const int node = static_cast<int>(graph.nodes.size());
        const bool junction = degree[static_cast<size_t>(i)] > 2;
        double sumX = 0, sumY = 0;
        int count = 0;
        nodeOf[static_cast<size_t>(i)] = node;
        stack.push_back(i);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            sumX += at % kCell;
            sumY += at / kCell;
            ++count;
            if (!junction) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % kCell + dx, y = at / kCell + dy;
                    if (!Ink(bits, x, y)) continue;
                    const int next = y * kCell + x;
                    if (degree[static_cast<size_t>(next)] <= 2 || nodeOf[static_cast<size_t>(next)] >= 0) continue;
                    nodeOf[static_cast<size_t>(next)] = node;
                    stack.push_back(next);
                }
            }
        }
        graph.nodes.push_back({sumX / count, sumY / count});
    }

    std::vector<uint8_t> visited(static_cast<size_t>(pixels), 0);
    // Walks from a pixel next to the start along two-neighbour pixels until it
    // reaches a node or, round a closed line, the pixel it started from.
    auto walk = [&](int previous, int at, Chain& chain) {
        for (;;) {
            visited[static_cast<size_t>(at)] = 1;
            chain.points.push_back(PixelPoint(at));
            const int count = Neighbours(bits, at, around);
            int next = -1;
            for (int k = 0; k < count; ++k) {
                if (around[k] != previous) next = around[k];
            }
            if (next < 0) return;
            if (nodeOf[static_cast<size_t>(next)] >= 0) {
                chain.to = nodeOf[static_cast<size_t>(next)];
                chain.points.push_back(graph.nodes[static_cast<size_t>(chain.to)]);
                return;
            }
            if (visited[static_cast<size_t>(next)]) {
                chain.points.push_back(PixelPoint(next));
                return;
            }
            previous = at;
            at = next;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        const int node = nodeOf[static_cast<size_t>(i)];
        if (node < 0) continue;
        const int count = Neighbours(bits, i, around);
        const std::vector<int> next(around, around + count);
        for (int j : next) {
            const int other = nodeOf[static_cast<size_t>(j)];
            if (other >= 0) {
                if (other != node && i < j) {
                    graph.chains.push_back({node, other, {graph.nodes[static_cast<size_t>(node)],
                                                          graph.nodes[static_cast<size_t>(other)]}});
                }
                continue;
            }
            if (visited[static_cast<size_t>(j)]) continue;
            Chain chain;
            chain.from = node;
            chain.points.push_back(graph.nodes[static_cast<size_t>(node)]);
            walk(i, j, chain);
            if (chain.to >= 0) graph.chains.push_back(std::move(chain));
        }
    }
    for (int i = 0; i < pixels; ++i) {
        if (!bits[static_cast<size_t>(i)] || nodeOf[static_cast<size_t>(i)] >= 0 || visited[static_cast<size_t>(i)]) {
            continue;
        }
        Chain loop;
        Neighbours(bits, i, around);
        walk(around[0], i, loop);  // round to the pixel it started from
        graph.chains.push_back(std::move(loop));  // a piece of its own, if only a dot
    }
    return graph;
}

// Drops the thinning's short end branches and specks of loops, then joins
// the two chains of a node that has only them left.
void Prune(Graph& graph) {
    std::vector<int> degree(graph.nodes.size(), 0);
    auto count = [&] {
        std::fill(degree.begin(), degree.end(), 0);
        for (const Chain& chain : graph.chains) {
            if (chain.from >= 0) ++degree[static_cast<size_t>(chain.from)];
            if (chain.to >= 0) ++degree[static_cast<size_t>(chain.to)];
        }
    };
    count();
    std::erase_if(graph.chains, [&](const Chain& chain) {
        if (chain.from < 0) return false;
        const double length = Length(chain.points);
        if (chain.from == chain.to) return length < kShortestLoop;
        const int a = degree[static_cast<size_t>(chain.from)], b = degree[static_cast<size_t>(chain.to)];
        return std::min(a, b) == 1 && std::max(a, b) > 2 && length < kShortestSpur;
    });
    count();
    for (size_t node = 0; node < graph.nodes.size(); ++node) {
        if (degree[node] != 2) continue;
        std::vector<size_t> ends;
        for (size_t c = 0; c < graph.chains.size(); ++c) {
            if (graph.chains[c].from == int(node) || graph.chains[c].to == int(node)) ends.push_back(c);
        }
        if (ends.size() != 2) continue;  // a loop through the node: it stays as it is
        Chain& first = graph.chains[ends[0]];
        Chain& second = graph.chains[ends[1]];
        if (first.from == int(node)) {
            std::reverse(first.points.begin(), first.points.end());
            std::swap(first.from, first.to);
        }
        if (second.to == int(node)) {
            std::reverse(second.points.begin(), second.points.end());
            std::swap(second.from, second.to);
        }
        first.points.insert(first.points.end(), second.points.begin() + 1, second.points.end());
        first.to = second.to;
        graph.chains.erase(graph.chains.begin() + static_cast<std::ptrdiff_t>(ends[1]));
    }
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Douglas-Peucker: the chain's corners that stand further than the tolerance
// from the line through their neighbours.
void Simplify(const std::vector<Point>& chain, size_t first, size_t last, double tolerance,
              std::vector<Point>& out) {
    double farthest = 0;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = DistanceToSegment(chain[i], chain[first], chain[last]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest > tolerance) {
        Simplify(chain, first, index, tolerance, out);
        Simplify(chain, index, last, tolerance, out);
    } else {
        out.push_back(chain[last]);
    }
}

uint8_t Snap(const Point& p) {
    auto grid = [](double pixels) {
        return std::clamp(int(std::lround(pixels / GlyphBitmap::kGridStep)), 0, GlyphBitmap::kGrid - 1);
    };
    return static_cast<uint8_t>(grid(p.x) << 4 | grid(p.y));
}

// Grid points along a snapped chain: repeats and points on a straight run
// between their neighbours left out.
std::vector<uint8_t> GridChain(const std::vector<Point>& points) {
    std::vector<uint8_t> grid;
    for (const Point& p : points) {
        const uint8_t g = Snap(p);
        if (!grid.empty() && grid.back() == g) continue;
        if (grid.size() >= 2) {
            const int ax = grid[grid.size() - 2] >> 4, ay = grid[grid.size() - 2] & 15;
            const int bx = grid.back() >> 4, by = grid.back() & 15;
            const int cx = g >> 4, cy = g & 15;
            const bool straight = (bx - ax) * (cy - by) == (by - ay) * (cx - bx) &&
                                  (bx - ax) * (cx - bx) + (by - ay) * (cy - by) > 0;
            if (straight) grid.pop_back();
        }
        grid.push_back(g);
    }
    return grid;
}

using Stroke = std::pair<uint8_t, uint8_t>;

// Whether a grid point lies on a stroke, at an end or between.
bool Contains(const Stroke& s, uint8_t g) {
    const int ax = s.first >> 4, ay = s.first & 15, bx = s.second >> 4, by = s.second & 15;
    const int gx = g >> 4, gy = g & 15;
    return (bx - ax) * (gy - ay) == (by - ay) * (gx - ax) && gx >= std::min(ax, bx) && gx <= std::max(ax, bx) &&
           gy >= std::min(ay, by) && gy <= std::max(ay, by);
}

std::vector<Stroke> Strokes(const Graph& graph, const std::vector<uint8_t>& dots, double tolerance) {
    std::vector<Stroke> strokes;
    std::vector<uint8_t> collapsed = dots;
    auto add = [&strokes](uint8_t a, uint8_t b) {
        const bool known = std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) {
            return (s.first == a && s.second == b) || (s.first == b && s.second == a);
        });
        if (!known) strokes.emplace_back(a, b);
    };
    for (const Chain& chain : graph.chains) {
        std::vector<Point> simple{chain.points.front()};
        Simplify(chain.points, 0, chain.points.size() - 1, tolerance, simple);
        const std::vector<uint8_t> grid = GridChain(simple);
        if (grid.size() == 1) collapsed.push_back(grid.front());
        for (size_t i = 0; i + 1 < grid.size(); ++i) add(grid[i], grid[i + 1]);
    }
    // What shrank to one grid point is a dot unless a stroke passes there;
    // the end pair of the record cannot be one.
    for (uint8_t g : collapsed) {
        const bool drawn = std::any_of(strokes.begin(), strokes.end(), [g](const Stroke& s) { return Contains(s, g); });
        if (!drawn) add(g, g == kEndOfGlyph ? uint8_t(kEndOfGlyph + 1) : g);
    }
    return strokes;
}

// Whether the strokes lead from one grid point to the other, strokes that
// touch anywhere counting as linked.
bool Joined(const std::vector<Stroke>& strokes, uint8_t from, uint8_t to) {
    std::vector<uint8_t> reached(strokes.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < strokes.size(); ++i) {
        if (Contains(strokes[i], from)) {
            reached[i] = 1;
            open.push_back(i);
        }
    }
    while (!open.empty()) {
        const Stroke s = strokes[open.back()];
        open.pop_back();
        if (Contains(s, to)) return true;
        for (size_t i = 0; i < strokes.size(); ++i) {
            if (reached[i]) continue;
            const Stroke& t = strokes[i];
            if (Contains(s, t.first) || Contains(s, t.second) || Contains(t, s.first) || Contains(t, s.second)) {
                reached[i] = 1;
                open.push_back(i);
            }
        }
    }
    return false;
}

// Past the coarsest tolerance the shortest strokes give way, each one that
// goes without breaking what it joins: a free end, or a stroke whose ends
// stay linked by others.
void DropStrokes(std::vector<Stroke>& strokes) {
    auto length = [](const Stroke& s) {
        return std::hypot((s.first >> 4) - (s.second >> 4), (s.first & 15) - (s.second & 15));
    };
    std::stable_sort(strokes.begin(), strokes.end(),
                     [&](const Stroke& a, const Stroke& b) { return length(a) > length(b); });
    for (size_t i = strokes.size(); i-- > 0 && strokes.size() > GlyphTracer::kMostStrokes;) {
        const Stroke stroke = strokes[i];
        strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(i));
        auto touches = [&](uint8_t g) {
            return std::any_of(strokes.begin(), strokes.end(), [g](const Stroke& s) { return Contains(s, g); });
        };
        if (stroke.first == stroke.second || !touches(stroke.first) || !touches(stroke.second) ||
            Joined(strokes, stroke.first, stroke.second)) {
            continue;
        }
        strokes.insert(strokes.begin() + static_cast<std::ptrdiff_t>(i), stroke);
    }
    strokes.resize(std::min(strokes.size(), GlyphTracer::kMostStrokes));
}

}  // namespace

GlyphBitmap::Record GlyphTracer::Trace(const GlyphBitmap& character) {
    GlyphBitmap::Record record;
    record.fill(kEndOfGlyph);
    const Pixels bits = Thin(character);
    Graph graph = TraceGraph(bits);
    std::vector<uint8_t> dots;
    std::vector<int> degree(graph.nodes.size(), 0);
    for (const Chain& chain : graph.chains) {
        if (chain.from >= 0) ++degree[static_cast<size_t>(chain.from)];
        if (chain.to >= 0) ++degree[static_cast<size_t>(chain.to)];
    }
    for (size_t node = 0; node < graph.nodes.size(); ++node) {
        if (!degree[node]) dots.push_back(Snap(graph.nodes[node]));
    }
    Prune(graph);
    std::vector<Stroke> strokes;
    for (double tolerance : kTolerances) {
        strokes = Strokes(graph, dots, tolerance);
        if (strokes.size() <= kMostStrokes) break;
    }
    if (strokes.size() > kMostStrokes) DropStrokes(strokes);
    for (size_t i = 0; i < strokes.size(); ++i) {
        record[2 * i] = strokes[i].first;
        record[2 * i + 1] = strokes[i].second;
    }
    return record;
}
