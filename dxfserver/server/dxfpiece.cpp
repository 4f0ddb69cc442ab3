/*
 * Implements the piece's entity lists, turn-point generation and geometry. AddEntity stores only
 * objects that answer for a polyline, point or text interface. MakeTurnPoints rebuilds the turn
 * list from the cut, sew and internal lines: each line's first and last vertex, plus every
 * interior vertex where the direction changes by more than 30 degrees, with no position added
 * twice. Transform visits each distinct object once, by IUnknown identity, and rewrites its
 * coordinates through a mapping function; GetRect, Move and Rotate are all built on it.
 */
#include "dxfserver/server/dxfpiece.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>

#include "dxfserver/server/dxfpoint.h"

namespace {

// A vertex becomes a turn point only when its turn is strictly greater than this, so a bend of
// exactly 30 degrees is not kept.
constexpr double kTurnDegrees = 30.0;

struct Vertex {
    double x;
    double y;
};

// Reads positions only and passes null for the third value. Vertices that GetVertex refuses are
// dropped, and count starts at 0, so if GetVertexCount writes nothing the result is empty.
std::vector<Vertex> VerticesOf(IDxfPolyline* line) {
    std::vector<Vertex> vertices;
    int32_t count = 0;
    line->GetVertexCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        Vertex v{};
        if (line->GetVertex(i, &v.x, &v.y, nullptr) == S_OK) vertices.push_back(v);
    }
    return vertices;
}

// The vertices of a line without repeats of the same position in a row (nor
// at the seam of a closed line), so each has its neighbours beside it.
std::vector<Vertex> WithoutRepeats(const std::vector<Vertex>& vertices, bool closed) {
    std::vector<Vertex> kept;
    for (const Vertex& v : vertices) {
        // Comparison is exact, so only identical doubles count as repeats. For example,
        // (0,0),(0,0),(1,0) becomes (0,0),(1,0).
        if (kept.empty() || kept.back().x != v.x || kept.back().y != v.y) kept.push_back(v);
    }
    // When a closed line ends on its first position, the last copy is dropped. This way the
    // wrap-around neighbours used in MakeTurnPoints are distinct vertices, not the same point.
    if (closed && kept.size() > 1 && kept.front().x == kept.back().x &&
        kept.front().y == kept.back().y) {
        kept.pop_back();
    }
    return kept;
}

// The turn in degrees from the segment a-b to the segment b-c.
double TurnDegrees(const Vertex& a, const Vertex& b, const Vertex& c) {
    const double in = std::atan2(b.y - a.y, b.x - a.x);
    const double out = std::atan2(c.y - b.y, c.x - b.x);
    // The heading difference is folded into 0..pi, so a straight run gives 0 and a reversal gives
    // 180. For example, headings of 170 and -170 degrees differ by 340, which folds to 20.
    double turn = std::fabs(out - in);
    if (turn > std::numbers::pi) turn = 2 * std::numbers::pi - turn;
    return turn * 180.0 / std::numbers::pi;
}

}  // namespace

HRESULT DxfPiece::SetValues(int32_t a, int32_t b) {
    m_a = a;
    m_b = b;
    return S_OK;
}

HRESULT DxfPiece::GetValues(int32_t* a, int32_t* b) {
    // Both outputs are required; nothing is written when either one is null.
    if (!a || !b) return E_POINTER;
    *a = m_a;
    *b = m_b;
    return S_OK;
}

HRESULT DxfPiece::AddEntity(IUnknown* entity) {
    if (!entity) return E_POINTER;
    // Each QueryDxf takes a reference and drops it at once; only the type test matters here. Any
    // other object gets E_INVALIDARG and is not stored.
    if (!QueryDxf<IDxfPolyline>(entity) && !QueryDxf<IDxfPoint>(entity) &&
        !QueryDxf<IDxfText>(entity)) {
        return E_INVALIDARG;
    }
    // Stores the pointer exactly as given, not its IUnknown identity. The DxfRef adds one
    // reference.
    m_entities.emplace_back(entity);
    return S_OK;
}

HRESULT DxfPiece::GetEntityCount(int32_t* count) { return CountOf(m_entities, count); }

HRESULT DxfPiece::GetEntity(int32_t index, IUnknown** entity) {
    return HandAt(m_entities, index, entity);
}

HRESULT DxfPiece::GetInternalLine(int32_t index, IDxfPolyline** line) {
    return HandAt(m_internal, index, line);
}

HRESULT DxfPiece::GetGradePoint(int32_t index, IDxfPoint** point) {
    return HandAt(m_grade, index, point);
}

HRESULT DxfPiece::RemoveGradePoint(int32_t index) {
    // Later points shift down one index, and the removed point loses this piece's reference to it.
    if (index < 0 || static_cast<size_t>(index) >= m_grade.size()) return E_INVALIDARG;
    m_grade.erase(m_grade.begin() + index);
    return S_OK;
}

HRESULT DxfPiece::GetTurnPoint(int32_t index, IDxfPoint** point) {
    return HandAt(m_turn, index, point);
}

HRESULT DxfPiece::GetDrillHole(int32_t index, IDxfPoint** point) {
    return HandAt(m_drill, index, point);
}

HRESULT DxfPiece::GetNotch(int32_t index, IDxfPoint** point) {
    return HandAt(m_notch, index, point);
}

// mode is ignored. The clear also discards any points added earlier with AddTurnPoint.
HRESULT DxfPiece::MakeTurnPoints(int32_t /*mode*/) {
    m_turn.clear();
    // Tracks positions already added across all lines, so a vertex shared by two lines yields only
    // one turn point.
    std::set<std::pair<double, double>> made;
    auto add = [&](const Vertex& v) {
        if (!made.insert({v.x, v.y}).second) return;
        // Each turn point is a new DxfPoint with its third value set to 0. m_turn keeps a
        // reference, and the local one is released when the lambda returns.
        auto point = DxfPoint::Make<DxfPoint>();
        point->SetPosition(v.x, v.y, 0.0);
        m_turn.emplace_back(point.Get());
    };
    std::vector<IDxfPolyline*> lines;
    if (m_cut) lines.push_back(m_cut.Get());
    if (m_sew) lines.push_back(m_sew.Get());
    // Grain and extra lines are not searched for turns.
    for (const auto& line : m_internal) lines.push_back(line.Get());
    for (IDxfPolyline* line : lines) {
        const std::vector<Vertex> all = VerticesOf(line);
        if (all.empty()) continue;
        int32_t closed = 0;
        line->GetClosed(&closed);
        // The raw first and last vertices are always candidates, even for closed lines and for
        // lines with fewer than three distinct positions.
        add(all.front());
        const std::vector<Vertex> v = WithoutRepeats(all, closed != 0);
        const size_t n = v.size();
        // Fewer than three distinct positions give no interior turns. A closed line tests every
        // vertex against its wrap-around neighbours, while an open line skips both ends. For
        // example, the closed square (0,0),(1,0),(1,1),(0,1) turns 90 degrees at every corner, so
        // all four corners are added.
        for (size_t i = 0; n >= 3 && i < n; ++i) {
            if (closed == 0 && (i == 0 || i + 1 == n)) continue;
            const Vertex& before = v[(i + n - 1) % n];
            const Vertex& after = v[(i + 1) % n];
            if (TurnDegrees(before, v[i], after) > kTurnDegrees) add(v[i]);
        }
        add(all.back());
    }
    return S_OK;
}

void DxfPiece::Transform(const std::function<void(double&, double&)>& map, double degrees,
                         bool withTexts) {
    // Objects are tracked by identity, so one that is reachable twice is mapped only once. An
    // example is a polyline set as the cut line and also added as an entity.
    std::set<IUnknown*> done;
    auto first = [&](IUnknown* object) { return done.insert(DxfIdentity(object)).second; };
    auto line = [&](IDxfPolyline* polyline) {
        if (!polyline || !first(polyline)) return;
        int32_t count = 0;
        polyline->GetVertexCount(&count);
        for (int32_t i = 0; i < count; ++i) {
            double x = 0, y = 0, n = 0;
            // The third value passes through unchanged; the map sees only x and y.
            polyline->GetVertex(i, &x, &y, &n);
            map(x, y);
            polyline->SetVertex(i, x, y, n);
        }
    };
    auto point = [&](IDxfPoint* p) {
        if (!p || !first(p)) return;
        double x = 0, y = 0, n = 0;
        p->GetPosition(&x, &y, &n);
        map(x, y);
        p->SetPosition(x, y, n);
    };
    line(m_cut.Get());
    line(m_sew.Get());
    line(m_grain.Get());
    line(m_extra.Get());
    for (const auto& l : m_internal) line(l.Get());
    for (const auto* list : {&m_grade, &m_turn, &m_drill, &m_notch}) {
        for (const auto& p : *list) point(p.Get());
    }
    for (const auto& entity : m_entities) {
        if (auto polyline = QueryDxf<IDxfPolyline>(entity.Get())) {
            line(polyline.Get());
        } else if (auto p = QueryDxf<IDxfPoint>(entity.Get())) {
            point(p.Get());
        } else if (auto text = QueryDxf<IDxfText>(entity.Get()); text && withTexts) {
            if (!first(text.Get())) continue;
            double x = 0, y = 0, n = 0, angle = 0;
            text->GetPosition(&x, &y, &n);
            map(x, y);
            text->SetPosition(x, y, n);
            text->GetAngle(&angle);
            // degrees is added as given; Rotate passes its angle already converted to degrees.
            text->SetAngle(angle + degrees);
        }
    }
}

HRESULT DxfPiece::GetRect(double* left, double* top, double* right, double* bottom) {
    if (!left || !top || !right || !bottom) return E_POINTER;
    // The bounds start inverted, with left and top at +inf and right and bottom at -inf, so the
    // first point visited sets all four.
    constexpr double kHuge = std::numeric_limits<double>::infinity();
    double l = kHuge, t = kHuge, r = -kHuge, b = -kHuge;
    // The map only reads x and y and leaves them unchanged, so each value is written back as it
    // was. Texts are left out of the bounds.
    Transform(
        [&](double& x, double& y) {
            l = std::min(l, x);
            t = std::min(t, y);
            r = std::max(r, x);
            b = std::max(b, y);
        },
        0.0, false);
    // If no point was visited, l is still +inf. In that case all four outputs are zeroed and
    // S_FALSE is returned. Otherwise top is the smallest y and bottom the largest.
    if (l > r) {
        *left = *top = *right = *bottom = 0.0;
        return S_FALSE;
    }
    *left = l;
    *top = t;
    *right = r;
    *bottom = b;
    return S_OK;
}

HRESULT DxfPiece::Move(double dx, double dy) {
    // withTexts takes its default, so texts move too, and their angles gain 0 degrees.
    Transform([&](double& x, double& y) { x += dx; y += dy; }, 0.0);
    return S_OK;
}

HRESULT DxfPiece::Rotate(double cx, double cy, double angle) {
    // Uses the cosine and sine of -angle, so points turn by -angle radians around (cx, cy). For
    // example, with angle pi/2, the point (cx+1, cy) maps to (cx, cy-1).
    const double c = std::cos(-angle);
    const double s = std::sin(-angle);
    Transform(
        [&](double& x, double& y) {
            const double dx = x - cx;
            const double dy = y - cy;
            x = cx + dx * c - dy * s;
            y = cy + dx * s + dy * c;
        },
        -angle * 180.0 / std::numbers::pi);
    return S_OK;
}
