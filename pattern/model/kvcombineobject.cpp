#include "pattern/model/kvcombineobject.h"

#include <algorithm>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"

namespace {

void AppendPoints(KComline& to, const KComline& from) {
    to.m_x.insert(to.m_x.end(), from.m_x.begin(), from.m_x.end());
    to.m_y.insert(to.m_y.end(), from.m_y.begin(), from.m_y.end());
}

size_t PointCount(const KComline& line) {
    return std::min(line.m_x.size(), line.m_y.size());
}

// The working piece of one line: the stroke start-end, or each segment of
// the curve's part between them. Empty when an end is not a point or the
// curve part cannot be found.
void FillPiece(const KVCOMBINELINE& line, KComline& piece) {
    const auto* start = dynamic_cast<const KPoint*>(line.start);
    const auto* end = dynamic_cast<const KPoint*>(line.end);
    if (!start || !end) {
        return;
    }
    if (!line.curve) {
        piece.AddSegment(start->x, start->y, end->x, end->y);
        return;
    }
    const auto* curve = dynamic_cast<const KPolyline*>(line.curve);
    std::vector<double> xs, ys;
    if (!curve || !curve->InterceptPolyline(start->x, start->y, end->x, end->y, xs, ys)) {
        return;
    }
    // Each pair of consecutive intercept points makes one segment, so fewer than two points leave
    // the piece empty.
    for (size_t i = 0; i + 1 < std::min(xs.size(), ys.size()); ++i) {
        piece.AddSegment(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    }
}

}  // namespace

KVCOMBINEObject::KVCOMBINEObject() = default;

KVCOMBINEObject::~KVCOMBINEObject() = default;

void KVCOMBINEObject::Create() {
    m_x.clear();
    m_y.clear();
    KComline shape, matches;
    // The second output, the joined match outline, is not kept.
    _CreateVCombineShape(shape, matches, m_combineLines, m_matchLines);
    m_x = std::move(shape.m_x);
    m_y = std::move(shape.m_y);
}

std::unique_ptr<KVCOMBINEObject> KVCOMBINEObject::CloneShape(KReadCopyData* copy) const {
    auto target = std::make_unique<KVCOMBINEObject>();
    CloneInto(copy, *target);
    return target;
}

void KVCOMBINEObject::CloneInto(KReadCopyData* copy, KVCOMBINEObject& target) const {
    // Copies the base outline; the line lists are appended to, so a fresh target ends with exactly
    // the clones.
    static_cast<KComline&>(target) = *this;
    for (const auto& line : m_combineLines) {
        target.m_combineLines.push_back(line->Clone(copy));
    }
    for (const auto& line : m_matchLines) {
        target.m_matchLines.push_back(line->Clone(copy));
    }
}

bool KVCOMBINEObject::RefersTo(const KObject* object) const {
    auto refers = [object](const auto& line) { return line->RefersTo(object); };
    return std::any_of(m_combineLines.begin(), m_combineLines.end(), refers) ||
           std::any_of(m_matchLines.begin(), m_matchLines.end(), refers);
}

void KVCOMBINEObject::ReplaceObject(const KObject* from, KObject* to) {
    for (auto* list : {&m_combineLines, &m_matchLines}) {
        for (auto& line : *list) {
            line->ReplaceObject(from, to);
        }
    }
}

void KVCOMBINEObject::_CreateVCombineShape(KComline& c1, KComline& c2, LineList& combineLines,
                                           LineList& matchLines) {
    c1.m_x.clear();
    c1.m_y.clear();
    c2.m_x.clear();
    c2.m_y.clear();
    const size_t n = combineLines.size();
    const size_t m = matchLines.size();
    if (n < 1 || m < 1 || m < 2 * (n - 1)) {
        return;
    }
    // The working pieces live for this build only.
    std::vector<std::unique_ptr<KComline>> pieces;
    auto makePiece = [&pieces](KVCOMBINELINE& line) {
        pieces.push_back(std::make_unique<KComline>());
        line.piece = pieces.back().get();
        FillPiece(line, *line.piece);
    };
    auto clearPieces = [&]() {
        for (auto* list : {&combineLines, &matchLines}) {
            for (auto& line : *list) {
                // The pieces are destroyed with the local vector when the build returns, so no
                // record may keep a pointer to one.
                line->piece = nullptr;
            }
        }
    };
    for (auto& line : combineLines) {
        makePiece(*line);
    }
    bool matchesUsable = true;
    for (auto& line : matchLines) {
        makePiece(*line);
        const KComline& piece = *line->piece;
        // A match piece without a whole segment gives nothing to align by, so the build stops with
        // empty outputs. Combine pieces are not checked, and an empty one simply adds nothing.
        if (PointCount(piece) < 2) {
            matchesUsable = false;
            continue;
        }
        // The first segment is taken before any piece moves, and neither piece of joint b is moved
        // before that joint runs.
        line->x0 = piece.m_x[0];
        line->y0 = piece.m_y[0];
        line->x1 = piece.m_x[1];
        line->y1 = piece.m_y[1];
    }
    if (!matchesUsable) {
        clearPieces();
        return;
    }
    // With one combine line the loop does not run, and the outputs are the unchanged first pieces.
    for (size_t b = n - 1; b >= 1; --b) {
        KVCOMBINELINE& ma = *matchLines[2 * b - 2];
        KVCOMBINELINE& mb = *matchLines[2 * b - 1];
        if (b < n - 1) {
            AppendPoints(*mb.piece, *matchLines[2 * b]->piece);
        }
        _CreateVCombineShape12(*combineLines[b - 1], *combineLines[b], ma, mb, ma.x0, ma.y0,
                               ma.x1, ma.y1, mb.x0, mb.y0, mb.x1, mb.y1);
    }
    c1 = *combineLines[0]->piece;
    c2 = *matchLines[0]->piece;
    clearPieces();
}

void KVCOMBINEObject::_CreateVCombineShape12(KVCOMBINELINE& la, KVCOMBINELINE& lb,
                                             KVCOMBINELINE& ma, KVCOMBINELINE& mb, double p0x,
                                             double p0y, double p1x, double p1y, double q0x,
                                             double q0y, double q1x, double q1y) {
    // This shift moves q0 onto p0; for example, p0 (0,0) and q0 (10,5) give (-10,-5).
    const double dx = p0x - q0x;
    const double dy = p0y - q0y;
    // This is the angle at p0 between p1 and the shifted q1, and the turn below uses its negative
    // about p0.
    const double a = KMath::Angle(p0x, p0y, p1x, p1y, q1x + dx, q1y + dy);
    if (ma.piece && mb.piece) {
        mb.piece->Move(dx, dy);
        mb.piece->Rotate(p0x, p0y, -a);
        AppendPoints(*ma.piece, *mb.piece);
    }
    // The combine piece gets the same move and turn, so it stays fixed to its match segment.
    if (la.piece && lb.piece) {
        lb.piece->Move(dx, dy);
        lb.piece->Rotate(p0x, p0y, -a);
        AppendPoints(*la.piece, *lb.piece);
    }
}
