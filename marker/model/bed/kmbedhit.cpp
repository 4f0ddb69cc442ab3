// The bed's hit, border and slide-distance tests.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kpoint.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/cut/kmsegmentcross.h"
#include "marker/model/geometry/kmoutline.h"

namespace {

// Tolerance handed, together with the device context, to the PtIsOn tests of FindMUnite and
// FindTextA.
constexpr double kPixelTolerance = 4.0;

// Answers whether the moving outline faces other in the asked way, with d
// its travel until contact.
using Measure = bool (*)(int32_t& d, const KMOutline& moving, const KMOutline& other,
                         int32_t arg);

// Each adapter forwards to the outline member of the same kind and passes the other outline by
// address. This lets NearestPiece, NearestOverDirections and HitDistanceAXY take any measure
// through the one Measure pointer type.
bool DistanceX(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t dir) {
    return m._DistanceX(d, &o, dir);
}
bool DistanceY(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t dir) {
    return m._DistanceY(d, &o, dir);
}
bool ConstDistanceX(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t dir) {
    return m._ConstDistanceX(d, &o, dir);
}
bool ConstDistanceY(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t dir) {
    return m._ConstDistanceY(d, &o, dir);
}
// The angle variants pass 1 as the member's third argument and the caller's angle as the fourth.
bool DistanceA(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t angle) {
    return m._Distance(d, &o, 1, angle);
}
bool ConstDistanceA(int32_t& d, const KMOutline& m, const KMOutline& o, int32_t angle) {
    return m._ConstDistance(d, &o, 1, angle);
}

// The outlines' y types number by angle (1 toward -y), so +y asks type 2.
constexpr int32_t kTypePlus = 1;
// For the x measures, type 1 is paired with sliding right and type 2 with sliding left, both in
// NearestOverDirections and in HitDistanceAXY.
constexpr int32_t kTypeMinus = 2;
constexpr int32_t kYTypePlus = 2;
constexpr int32_t kYTypeMinus = 1;

// The callers' y direction (1 toward +y, 2 toward -y) as the outlines' y type.
int32_t YType(int32_t dir) {
    if (dir == 1) return kYTypePlus;
    if (dir == 2) return kYTypeMinus;
    // Other values pass through unchanged. So the x and y public methods take the same 1/2
    // numbering while the y measures receive the swapped type; for example, dir 1 becomes type 2.
    return dir;
}

// Running minimum by absolute distance: the first offer is always taken, and later ones only when
// strictly closer, so on a tie the earliest candidate stays. Offers of -5, 5, then 3 keep -5, -5,
// then 3. std::llabs works on the value widened to long long, so even the most negative int32_t
// compares without overflow.
struct Nearest {
    bool found = false;
    int32_t d = 0;
    KMOutline* outline = nullptr;
    int32_t index = -1;

    void Offer(int32_t dist, KMOutline* touched, int32_t at) {
        if (found && std::llabs(dist) >= std::llabs(d)) return;
        found = true;
        d = dist;
        outline = touched;
        index = at;
    }
    void Offer(const Nearest& other) {
        if (other.found) Offer(other.d, other.outline, other.index);
    }
    // With nothing found it writes null and -1 and returns 0. Only the null outline or the -1
    // index tells a miss apart from a zero distance.
    int32_t Answer(KMOutline** nearest, int32_t* at) const {
        if (nearest != nullptr) *nearest = outline;
        if (at != nullptr) *at = index;
        return d;
    }
};

// Measures the moving outline against each piece's coarse outline, with no piece skipped. The
// index reported is the piece's position in pieces.
Nearest NearestPiece(const KMBed::Pieces& pieces, const KMOutline& moving, Measure measure,
                     int32_t arg) {
    Nearest best;
    for (size_t i = 0; i < pieces.size(); ++i) {
        KMOutline& other = pieces[i]->GetCoarseOutline();
        int32_t d = 0;
        if (measure(d, moving, other, arg)) best.Offer(d, &other, static_cast<int32_t>(i));
    }
    return best;
}

// Runs NearestPiece for every outline of the group and keeps the overall closest. The index still
// points into pieces, not into outlines, and ties go to the earlier outline.
Nearest NearestGroup(const KMBed::Pieces& pieces, const KMBed::Outlines& outlines,
                     Measure measure, int32_t arg) {
    Nearest best;
    for (const KMOutline* outline : outlines) best.Offer(NearestPiece(pieces, *outline, measure, arg));
    return best;
}

// The nearest over the requested slide directions of moved copies.
int32_t NearestOverDirections(KMOutline** nearest, const KMBed::Pieces& pieces,
                              const KMBed::Outlines& outlines, int32_t dx, int32_t dy,
                              int32_t& flags, bool constant) {
    // The copies are sized before any address is taken because moved stores pointers into them,
    // and a later resize would leave those pointers dangling. The caller's outlines themselves are
    // never moved.
    std::vector<KMOutline> copies(outlines.size());
    KMBed::Outlines moved;
    for (size_t i = 0; i < outlines.size(); ++i) {
        copies[i] = *outlines[i];
        copies[i]._Move(dx, dy);
        moved.push_back(&copies[i]);
    }
    // constant switches both axes to the Const measures; the direction choice works the same
    // either way.
    const Measure alongX = constant ? ConstDistanceX : DistanceX;
    const Measure alongY = constant ? ConstDistanceY : DistanceY;
    struct Direction {
        int32_t flag;
        Measure measure;
        int32_t type;
    };
    // Directions are tried in this fixed order, and a later one wins only when strictly closer, so
    // ties go right, down, left, up. Example: flags asking right and up, with right finding -30
    // and up finding 20, end with flags set to kSlideUp and a result of 20.
    const Direction order[] = {{KMBed::kSlideRight, alongX, kTypePlus},
                               {KMBed::kSlideDown, alongY, kYTypePlus},
                               {KMBed::kSlideLeft, alongX, kTypeMinus},
                               {KMBed::kSlideUp, alongY, kYTypeMinus}};
    Nearest best;
    int32_t chosen = 0;
    for (const Direction& direction : order) {
        if ((flags & direction.flag) == 0) continue;
        const Nearest found = NearestGroup(pieces, moved, direction.measure, direction.type);
        if (!found.found) continue;
        if (!best.found || std::llabs(found.d) < std::llabs(best.d)) {
            best = found;
            chosen = direction.flag;
        }
    }
    // flags is overwritten with the one chosen direction. It is 0 when no requested direction
    // found contact, and in that case the result is also 0 and nearest is null.
    flags = chosen;
    return best.Answer(nearest, nullptr);
}

// Inclusive test on l,t,r,b boxes: boxes that only share an edge meet, so r1 = l2 = 100 counts.
bool RectsMeet(int32_t l1, int32_t t1, int32_t r1, int32_t b1, int32_t l2, int32_t t2,
               int32_t r2, int32_t b2) {
    return !(r1 < l2 || r2 < l1 || b1 < t2 || b2 < t1);
}

}  // namespace

// Returns the first piece, in group then piece order, whose coarse outline reports the point
// inside (PtIsIn above 0). The device context is unused.
KMMarkEnding* KMBed::FindMMarkEnding(KDC*, int32_t x, int32_t y) const {
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            KMMarkEnding* piece = group->GetAt(i);
            if (piece->GetCoarseOutline().PtIsIn(x, y) > 0) return piece;
        }
    }
    return nullptr;
}

// Works in two passes: it finds the hit piece, then searches the groups again for the one whose
// Find locates it. The result is null when the point hits nothing or no group holds the piece.
KMArrange* KMBed::FindMArrange(KDC* dc, int32_t x, int32_t y) const {
    const KMMarkEnding* piece = FindMMarkEnding(dc, x, y);
    if (piece == nullptr) return nullptr;
    for (const auto& group : m_arranges) {
        if (group->Find(piece) >= 0) return group.get();
    }
    return nullptr;
}

// A group is appended once for each of its pieces whose coarse outline passes PtInRect. The count
// returned is the whole size of groups, including entries it held before the call.
int KMBed::FindMArrangeRect(std::vector<KMArrange*>& groups, KDC*, int32_t l, int32_t t,
                            int32_t r, int32_t b) const {
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            if (group->GetAt(i)->GetCoarseOutline().PtInRect(l, t, r, b)) groups.push_back(group.get());
        }
    }
    return static_cast<int>(groups.size());
}

KMArrange* KMBed::FindMUnite(KDC* dc, int32_t x, int32_t y, KMPoint** unite) const {
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const KMMarkEnding* piece = group->GetAt(i);
            for (int k = 0; k < piece->GetUniteCount(); ++k) {
                KMPoint* point = piece->GetAtUnite(k);
                const KPoint at(point->x * 0.001, point->y * 0.001);
                if (!at.PtIsOn(dc, x * 0.001, y * 0.001, kPixelTolerance)) continue;
                if (unite != nullptr) *unite = point;
                return group.get();
            }
        }
    }
    return nullptr;
}

// The first group whose own FindMSL gives a non-negative index wins; index is written only on a
// hit.
KMArrange* KMBed::FindMSL(KDC* dc, int32_t x, int32_t y, int* index) const {
    for (const auto& group : m_arranges) {
        const int hit = group->FindMSL(dc, x, y);
        if (hit < 0) continue;
        if (index != nullptr) *index = hit;
        return group.get();
    }
    return nullptr;
}

// A text counts when the point is inside it or on it within kPixelTolerance. The query is scaled
// from thousandths by 0.001 once, before the loops.
KMText* KMBed::FindTextA(KDC* dc, int32_t x, int32_t y) const {
    const double px = x * 0.001;
    const double py = y * 0.001;
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const KMMarkEnding* piece = group->GetAt(i);
            for (int k = 0; k < piece->GetTextCount(); ++k) {
                KMText* text = piece->GetAtText(k);
                if (text->PtIsIn(dc, px, py) || text->PtIsOn(dc, px, py, kPixelTolerance)) {
                    return text;
                }
            }
        }
    }
    return nullptr;
}

// True when the outline's box, shifted by dx and dy, lies within the marker range, edges included.
// The sums are widened to 64 bits so a large shift cannot wrap. Example: with range 0..1000 in x,
// left 100 and right 300, dx 700 gives right 1000 and passes, while dx 701 fails.
bool KMBed::IsInvalidate(const KMOutline* outline, int32_t dx, int32_t dy) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    const int64_t l = int64_t{outline->m_left} + dx, r = int64_t{outline->m_right} + dx;
    const int64_t t = int64_t{outline->m_top} + dy, b = int64_t{outline->m_bottom} + dy;
    return l >= x0 && r <= x1 && t >= y0 && b <= y1;
}

int KMBed::HitOverlapType(const KMOutline* outline, int32_t dx, int32_t dy) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    // The range in the outline's own coordinates.
    const int32_t L = KIPoint::Trunc(double(x0) - dx), R = KIPoint::Trunc(double(x1) - dx);
    // Shifting the range by -dx and -dy, instead of moving the outline, lets PtIsIn and the
    // crossing test use the outline's own points. For example, y0 0 with dy 500 gives T of -500.
    const int32_t T = KIPoint::Trunc(double(y0) - dy), B = KIPoint::Trunc(double(y1) - dy);
    const int32_t left = outline->m_left, right = outline->m_right;
    const int32_t top = outline->m_top, bottom = outline->m_bottom;
    // Result codes: 0 when the boxes are apart, and 256 when the outline's box lies strictly
    // inside the range; otherwise a corner or border code follows below.
    if (R < left || right < L || bottom < T || B < top) return 0;
    if (L < left && right < R && T < top && bottom < B) return 256;
    const struct {
        int32_t x, y;
        int code;
    } corners[] = {{L, T, 16}, {L, B, 32}, {R, T, 64}, {R, B, 128}};
    // The first range corner lying inside the outline polygon decides, checked in the order
    // left-top, left-bottom, right-top, right-bottom.
    for (const auto& corner : corners) {
        if (outline->PtIsIn(corner.x, corner.y) > 0) return corner.code;
    }
    const struct {
        bool through;
        int code;
        int32_t x1, y1, x2, y2;
    } edges[] = {{left < L && L < right, kBorderLeft, L, T, L, B},
                 {top < T && T < bottom, kBorderTop, L, T, R, T},
                 {left < R && R < right, kBorderRight, R, T, R, B},
                 {top < B && B < bottom, kBorderBottom, L, B, R, B}};
    int current = 0;
    std::vector<int32_t> xs, ys;
    // Only range edges that pass strictly through the outline's box are crossed with it, and xs
    // collects crossings from all of them. The code returned is that of the last such edge,
    // provided some edge yielded a crossing.
    for (const auto& edge : edges) {
        if (!edge.through) continue;
        current = edge.code;
        KMSegmentCrossOutline(xs, ys, edge.x1, edge.y1, edge.x2, edge.y2, *outline);
    }
    return xs.empty() ? 0 : current;
}

// Each requested border gives the signed shift that would put the matching edge of the moved
// outline onto it; for example, x0 0, m_left 100 and dx -30 give -70. The smallest magnitude wins,
// with ties going left, top, bottom, right. flags becomes that border, or -1 with a result of 0
// when no border was requested.
int32_t KMBed::HitDistanceBoder(const KMOutline* outline, int32_t dx, int32_t dy,
                                int32_t& flags) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    const struct {
        int32_t flag;
        int64_t d;
    } borders[] = {{kBorderLeft, int64_t{x0} - outline->m_left - dx},
                   {kBorderTop, int64_t{y0} - (int64_t{outline->m_top} + dy)},
                   {kBorderBottom, int64_t{y1} - (int64_t{outline->m_bottom} + dy)},
                   {kBorderRight, int64_t{x1} - (int64_t{outline->m_right} + dx)}};
    int32_t chosen = -1;
    int64_t best = 0;
    for (const auto& border : borders) {
        if ((flags & border.flag) == 0) continue;
        if (chosen < 0 || std::llabs(border.d) < std::llabs(best)) {
            chosen = border.flag;
            best = border.d;
        }
    }
    flags = chosen;
    return chosen < 0 ? 0 : KIPoint::Trunc(static_cast<double>(best));
}

// Each Move method sets only its own component, so that the outline's edge lands on the matching
// range edge, and leaves the other reference untouched. For example, x1 1000 and m_right 300 give
// dx 700 in MoveRight.
void KMBed::MoveLeft(const KMOutline* outline, int32_t& dx, int32_t&) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    dx = KIPoint::Trunc(double(x0) - outline->m_left);
}

void KMBed::MoveRight(const KMOutline* outline, int32_t& dx, int32_t&) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    dx = KIPoint::Trunc(double(x1) - outline->m_right);
}

void KMBed::MoveTop(const KMOutline* outline, int32_t&, int32_t& dy) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    dy = KIPoint::Trunc(double(y0) - outline->m_top);
}

void KMBed::MoveDown(const KMOutline* outline, int32_t&, int32_t& dy) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    dy = KIPoint::Trunc(double(y1) - outline->m_bottom);
}

// With full, every outline must pass IsInvalidate. Otherwise only the shifted left and top edges
// are checked against x0 and y0. An empty list returns true.
bool KMBed::IsGRInvalidate(const Outlines& outlines, int32_t dx, int32_t dy, bool full) const {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetMarkerRange(x0, y0, x1, y1);
    for (const KMOutline* outline : outlines) {
        if (full) {
            if (!IsInvalidate(outline, dx, dy)) return false;
        } else if (int64_t{outline->m_left} + dx < x0 || int64_t{outline->m_top} + dy < y0) {
            return false;
        }
    }
    return true;
}

int KMBed::HitOverlapGRType(const Outlines& outlines, int32_t dx, int32_t dy) const {
    int code = 0;
    // OR-ing lets the caller see every code any outline produced; 0 means none touched the range.
    for (const KMOutline* outline : outlines) code |= HitOverlapType(outline, dx, dy);
    return code;
}

// Each outline gets a fresh copy of flags, since HitDistanceBoder overwrites it. The closest
// border over all outlines wins, with the earlier outline winning ties. flags ends as 0 for an
// empty list, -1 when no outline had a requested border, and otherwise the chosen border.
int32_t KMBed::HitDistanceGRBoder(const Outlines& outlines, int32_t dx, int32_t dy,
                                  int32_t& flags) const {
    int32_t chosen = 0;
    int32_t best = 0;
    bool found = false;
    for (const KMOutline* outline : outlines) {
        int32_t flag = flags;
        const int32_t d = HitDistanceBoder(outline, dx, dy, flag);
        if (flag < 0) continue;
        if (!found || std::llabs(d) < std::llabs(best)) {
            found = true;
            best = d;
            chosen = flag;
        }
    }
    flags = outlines.empty() ? 0 : (found ? chosen : -1);
    return best;
}

bool KMBed::HitOutline(Pieces& hits, const Pieces& pieces, const KMOutline* outline, int32_t dx,
                       int32_t dy, int grow, int limit) const {
    // An empty piece list returns true at once without adding any hit.
    if (pieces.empty()) return true;
    const KMOutline& first = pieces.front()->GetCoarseOutline();
    // The search box is the shifted outline's box, widened on each side by grow times the first
    // piece's width and height. For example, grow 1 with a first piece 200 wide adds 200 on the
    // left and on the right.
    const int64_t mx = int64_t{grow} * (int64_t{first.m_right} - first.m_left);
    const int64_t my = int64_t{grow} * (int64_t{first.m_bottom} - first.m_top);
    const int32_t l = KIPoint::Trunc(double(outline->m_left) + dx - mx);
    const int32_t r = KIPoint::Trunc(double(outline->m_right) + dx + mx);
    const int32_t t = KIPoint::Trunc(double(outline->m_top) + dy - my);
    const int32_t b = KIPoint::Trunc(double(outline->m_bottom) + dy + my);
    for (KMMarkEnding* piece : pieces) {
        const KMOutline& other = piece->GetCoarseOutline();
        // A piece whose coarse outline is the tested outline itself, compared by address, is
        // skipped.
        if (&other == outline) continue;
        if (!RectsMeet(other.m_left, other.m_top, other.m_right, other.m_bottom, l, t, r, b)) {
            continue;
        }
        // The cheap box test above filters pieces before the exact _IsOverlap test with the shift.
        if (other._IsOverlap(outline, dx, dy)) hits.push_back(piece);
        // limit counts everything in hits, including entries present before the call. It is
        // checked only after a candidate passes the box test.
        if (static_cast<int>(hits.size()) >= limit) break;
    }
    return !hits.empty();
}

bool KMBed::HitOutlineGR(Pieces& hits, const Pieces& pieces, const Outlines& outlines,
                         int32_t dx, int32_t dy, int grow, int limit) const {
    for (const KMOutline* outline : outlines) {
        Pieces found;
        // found is fresh for each outline, so limit applies to each outline separately. Merging
        // skips pieces already in hits, which keeps each piece once.
        HitOutline(found, pieces, outline, dx, dy, grow, limit);
        for (KMMarkEnding* piece : found) {
            if (std::find(hits.begin(), hits.end(), piece) == hits.end()) hits.push_back(piece);
        }
    }
    return !hits.empty();
}

int32_t KMBed::HitDistanceX(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                            int32_t dir, int32_t* index) const {
    // The single-outline x and y methods measure against every piece; the y ones first map the
    // caller's direction through YType.
    return NearestPiece(pieces, *outline, DistanceX, dir).Answer(nearest, index);
}

int32_t KMBed::HitDistanceY(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                            int32_t dir, int32_t* index) const {
    return NearestPiece(pieces, *outline, DistanceY, YType(dir)).Answer(nearest, index);
}

int32_t KMBed::HitConstDistanceX(KMOutline** nearest, const Pieces& pieces,
                                 const KMOutline* outline, int32_t dir, int32_t* index) const {
    return NearestPiece(pieces, *outline, ConstDistanceX, dir).Answer(nearest, index);
}

int32_t KMBed::HitConstDistanceY(KMOutline** nearest, const Pieces& pieces,
                                 const KMOutline* outline, int32_t dir, int32_t* index) const {
    return NearestPiece(pieces, *outline, ConstDistanceY, YType(dir)).Answer(nearest, index);
}

// The angle methods hand the angle straight to the outline's _Distance or _ConstDistance.
int32_t KMBed::HitDistanceA(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                            int32_t angle, int32_t* index) const {
    return NearestPiece(pieces, *outline, DistanceA, angle).Answer(nearest, index);
}

int32_t KMBed::HitConstDistanceA(KMOutline** nearest, const Pieces& pieces,
                                 const KMOutline* outline, int32_t angle,
                                 int32_t* index) const {
    return NearestPiece(pieces, *outline, ConstDistanceA, angle).Answer(nearest, index);
}

int32_t KMBed::HitDistanceXY(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                             int32_t dx, int32_t dy, int32_t& flags) const {
    // A single outline is wrapped in a one-element list so that it shares the direction search
    // with the group form.
    return NearestOverDirections(nearest, pieces, {outline}, dx, dy, flags, false);
}

int32_t KMBed::HitConstDistanceXY(KMOutline** nearest, const Pieces& pieces,
                                  const KMOutline* outline, int32_t dx, int32_t dy,
                                  int32_t& flags) const {
    return NearestOverDirections(nearest, pieces, {outline}, dx, dy, flags, true);
}

int32_t KMBed::HitDistanceGRX(KMOutline** nearest, const Pieces& pieces,
                              const Outlines& outlines, int32_t dir, int32_t* index) const {
    // The group forms return the closest piece over all outlines of the group, with index pointing
    // into pieces.
    return NearestGroup(pieces, outlines, DistanceX, dir).Answer(nearest, index);
}

int32_t KMBed::HitDistanceGRY(KMOutline** nearest, const Pieces& pieces,
                              const Outlines& outlines, int32_t dir, int32_t* index) const {
    return NearestGroup(pieces, outlines, DistanceY, YType(dir)).Answer(nearest, index);
}

int32_t KMBed::HitConstDistanceGRX(KMOutline** nearest, const Pieces& pieces,
                                   const Outlines& outlines, int32_t dir, int32_t* index) const {
    return NearestGroup(pieces, outlines, ConstDistanceX, dir).Answer(nearest, index);
}

int32_t KMBed::HitConstDistanceGRY(KMOutline** nearest, const Pieces& pieces,
                                   const Outlines& outlines, int32_t dir, int32_t* index) const {
    return NearestGroup(pieces, outlines, ConstDistanceY, YType(dir)).Answer(nearest, index);
}

int32_t KMBed::HitDistanceGRXY(KMOutline** nearest, const Pieces& pieces,
                               const Outlines& outlines, int32_t dx, int32_t dy,
                               int32_t& flags) const {
    return NearestOverDirections(nearest, pieces, outlines, dx, dy, flags, false);
}

int32_t KMBed::HitConstDistanceGRXY(KMOutline** nearest, const Pieces& pieces,
                                    const Outlines& outlines, int32_t dx, int32_t dy,
                                    int32_t& flags) const {
    return NearestOverDirections(nearest, pieces, outlines, dx, dy, flags, true);
}

void KMBed::HitDistanceAXY(Pieces& hits, std::vector<int32_t>& xs, std::vector<int32_t>& ys,
                           const Pieces& pieces, const KMOutline* outline, int32_t dx,
                           int32_t dy) const {
    // Works on a shifted copy so the caller's outline stays where it is.
    KMOutline moved = *outline;
    moved._Move(dx, dy);
    // Per axis: the one found, or the smaller of both, toward + on a tie.
    const auto axis = [&moved](int32_t& d, const KMOutline& other, Measure measure,
                               int32_t plus, int32_t minus) {
        int32_t dp = 0, dm = 0;
        const bool hasPlus = measure(dp, moved, other, plus);
        const bool hasMinus = measure(dm, moved, other, minus);
        if (!hasPlus && !hasMinus) return false;
        // Example: if +x finds 12 and -x finds -12, the tie keeps 12. If only -x finds a distance,
        // its value is used.
        d = !hasMinus || (hasPlus && std::llabs(dp) <= std::llabs(dm)) ? dp : dm;
        return true;
    };
    // A piece is recorded only when both axes find a distance. hits, xs and ys grow together and
    // are appended to, never cleared.
    for (KMMarkEnding* piece : pieces) {
        const KMOutline& other = piece->GetCoarseOutline();
        int32_t x = 0, y = 0;
        if (!axis(x, other, DistanceX, kTypePlus, kTypeMinus)) continue;
        if (!axis(y, other, DistanceY, kYTypePlus, kYTypeMinus)) continue;
        hits.push_back(piece);
        xs.push_back(x);
        ys.push_back(y);
    }
}
