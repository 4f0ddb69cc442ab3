#include "dxfserver/server/dxfpiece.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <utility>

#include "dxfserver/server/dxfpoint.h"

namespace {

constexpr double kTurnDegrees = 30.0;

// An object's identity: the pointer its IUnknown answers with.
IUnknown* Identity(IUnknown* object) {
    auto unknown = QueryDxf<IUnknown>(object);
    return unknown.Get();
}

struct Vertex {
    double x;
    double y;
};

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

// The turn at vertex i between the segments that reach it and leave it,
// skipping repeated vertices; 0 where one side is missing.
double TurnDegrees(const std::vector<Vertex>& v, size_t i, bool closed) {
    const size_t n = v.size();
    auto differs = [&](size_t j) { return v[j].x != v[i].x || v[j].y != v[i].y; };
    std::optional<size_t> before;
    std::optional<size_t> after;
    for (size_t step = 1; step < n; ++step) {
        if (!closed && step > i) break;
        const size_t j = (i + n - step) % n;
        if (differs(j)) { before = j; break; }
    }
    for (size_t step = 1; step < n; ++step) {
        if (!closed && i + step >= n) break;
        const size_t j = (i + step) % n;
        if (differs(j)) { after = j; break; }
    }
    if (!before || !after) return 0.0;
    const double in = std::atan2(v[i].y - v[*before].y, v[i].x - v[*before].x);
    const double out = std::atan2(v[*after].y - v[i].y, v[*after].x - v[i].x);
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
    if (!a || !b) return E_POINTER;
    *a = m_a;
    *b = m_b;
    return S_OK;
}

HRESULT DxfPiece::AddEntity(IUnknown* entity) {
    if (!entity) return E_POINTER;
    if (!QueryDxf<IDxfPolyline>(entity) && !QueryDxf<IDxfPoint>(entity) &&
        !QueryDxf<IDxfText>(entity)) {
        return E_INVALIDARG;
    }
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

HRESULT DxfPiece::MakeTurnPoints(int32_t /*mode*/) {
    m_turn.clear();
    std::set<std::pair<double, double>> made;
    auto add = [&](const Vertex& v) {
        if (!made.insert({v.x, v.y}).second) return;
        auto point = DxfPoint::Make<DxfPoint>();
        point->SetPosition(v.x, v.y, 0.0);
        m_turn.emplace_back(point.Get());
    };
    std::vector<IDxfPolyline*> lines;
    if (m_cut) lines.push_back(m_cut.Get());
    if (m_sew) lines.push_back(m_sew.Get());
    for (const auto& line : m_internal) lines.push_back(line.Get());
    for (IDxfPolyline* line : lines) {
        const std::vector<Vertex> v = VerticesOf(line);
        if (v.empty()) continue;
        int32_t closed = 0;
        line->GetClosed(&closed);
        add(v.front());
        for (size_t i = 0; i < v.size(); ++i) {
            if (TurnDegrees(v, i, closed != 0) > kTurnDegrees) add(v[i]);
        }
        add(v.back());
    }
    return S_OK;
}

void DxfPiece::Transform(const std::function<void(double&, double&)>& map, double degrees,
                         bool withTexts) {
    std::set<IUnknown*> done;
    auto first = [&](IUnknown* object) { return done.insert(Identity(object)).second; };
    auto line = [&](IDxfPolyline* polyline) {
        if (!polyline || !first(polyline)) return;
        int32_t count = 0;
        polyline->GetVertexCount(&count);
        for (int32_t i = 0; i < count; ++i) {
            double x = 0, y = 0, n = 0;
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
            text->SetAngle(angle + degrees);
        }
    }
}

HRESULT DxfPiece::GetRect(double* left, double* top, double* right, double* bottom) {
    if (!left || !top || !right || !bottom) return E_POINTER;
    constexpr double kHuge = std::numeric_limits<double>::infinity();
    double l = kHuge, t = kHuge, r = -kHuge, b = -kHuge;
    Transform(
        [&](double& x, double& y) {
            l = std::min(l, x);
            t = std::min(t, y);
            r = std::max(r, x);
            b = std::max(b, y);
        },
        0.0, false);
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
    Transform([&](double& x, double& y) { x += dx; y += dy; }, 0.0);
    return S_OK;
}

HRESULT DxfPiece::Rotate(double cx, double cy, double angle) {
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
