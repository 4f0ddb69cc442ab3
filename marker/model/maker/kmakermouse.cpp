// The controller's placement of a dragged piece: kept inside the bed, pushed
// out of the pieces it would overlap and pulled against the nearest
// neighbour or border in each axis, its spacing kept.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kmaker.h"

namespace {

using Pieces = KMBed::Pieces;

// Each mask ORs the two directions of one axis. It is passed as the flags of the bed's distance
// queries, so one query covers both directions of that axis. The border pairs do the same for the
// two borders of an axis.
constexpr int32_t kXTravel = KMBed::kSlideRight | KMBed::kSlideLeft;
constexpr int32_t kYTravel = KMBed::kSlideDown | KMBed::kSlideUp;
constexpr int32_t kXBorders = KMBed::kBorderLeft | KMBed::kBorderRight;
constexpr int32_t kYBorders = KMBed::kBorderTop | KMBed::kBorderBottom;
// A remaining overlap needing less push than this is accepted.
constexpr int64_t kPushTolerance = 100;

// The bed length and fabric width reduced by the fabric's shrinkage for the
// computation, restored on leaving.
class ShrunkRange {
public:
    // The unshrunk length and width are saved before anything changes, so the destructor restores
    // them on every path, including the early return.
    explicit ShrunkRange(KMBed& bed)
        : m_bed(bed), m_length(bed.GetBedInfo().GetLength()),
          m_width(bed.GetMaterial().GetMatWidth()) {
        double rx = 0, ry = 0;
        bed.GetMaterial().GetMatRatio(rx, ry);
        // With both ratios zero the range is left as it is; the destructor then writes back the
        // same values.
        if (rx == 0 && ry == 0) return;
        double fx = 0, fy = 0;
        GetShrinkFactor(fx, fy, rx, ry);
        // Each size is divided by one plus its factor. For example, a factor of 0.05 on a length
        // of 2000 gives 2000 / 1.05 ≈ 1904.76 while this object lives.
        bed.GetBedInfo().SetLength(m_length / (1 + fx));
        bed.GetMaterial().SetMatWidth(m_width / (1 + fy));
    }
    // Runs when the enclosing computation leaves its scope by any return, so the bed never keeps
    // the reduced sizes.
    ~ShrunkRange() {
        m_bed.GetBedInfo().SetLength(m_length);
        m_bed.GetMaterial().SetMatWidth(m_width);
    }
    ShrunkRange(const ShrunkRange&) = delete;
    ShrunkRange& operator=(const ShrunkRange&) = delete;

private:
    KMBed& m_bed;
    double m_length;
    double m_width;
};

// The piece's outline grown by its spacing, the bed's range widened by the
// growth and the range reduced by shrinkage, all undone on leaving.
class GrownPiece {
public:
    // m_outline refers to the piece's own coarse outline, so the growth changes the piece in
    // place. m_saved copies it first. The members are built in declaration order, so the shrink
    // (m_range) is applied last. It is undone last too, after the destructor body has restored the
    // outline.
    GrownPiece(KMBed& bed, KMMarkEnding& piece)
        : m_bed(bed), m_outline(piece.GetCoarseOutline()), m_saved(m_outline), m_range(bed) {
        // With zero spacing the outline stays as it is, and all four temporary offsets below come
        // out as 0.
        if (piece.GetSpace() != 0) m_outline._Expand(piece.GetSpace());
        // Each temporary offset is how far an edge moved. For example, a left edge going from 1000
        // to 500 gives a left offset of -500.
        bed.SetTempLeftTop(m_outline.m_left - m_saved.m_left, m_outline.m_top - m_saved.m_top);
        bed.SetTempRightBottom(m_outline.m_right - m_saved.m_right,
                               m_outline.m_bottom - m_saved.m_bottom);
    }
    // Clears the bed's temporary offsets and copies the saved outline back into the piece, so the
    // piece leaves the computation with its unspaced outline.
    ~GrownPiece() {
        m_bed.SetTempLeftTop(0, 0);
        m_bed.SetTempRightBottom(0, 0);
        m_outline = m_saved;
    }
    GrownPiece(const GrownPiece&) = delete;
    GrownPiece& operator=(const GrownPiece&) = delete;

    // The outline without spacing. MouseSplitXDown uses it to lay the piece's own edge, not the
    // grown one, on a split line.
    const KMOutline& Original() const { return m_saved; }

private:
    KMBed& m_bed;
    // A reference into the piece, so the piece must outlive this object.
    KMOutline& m_outline;
    KMOutline m_saved;
    ShrunkRange m_range;
};

// The bed's placed pieces in the three orders: A by area for overlaps, B by
// left and C by top for the neighbours.
struct Lists {
    // `without` drops one piece before the copies are made, so all three lists hold the same
    // pieces. MouseRDown passes the moving piece here so that it cannot meet itself.
    explicit Lists(const KMBed& bed, const KMMarkEnding* without = nullptr) {
        bed.CollectMarkedEnding(a);
        if (without != nullptr) RemoveFrom(a, without);
        b = a;
        c = a;
        KMMarkEnding::SortMarkEnding(a, 0);
        KMMarkEnding::SortMarkEnding(b, 1);
        KMMarkEnding::SortMarkEnding(c, 2);
    }
    // Only the first match is erased; a pointer that is absent leaves the list unchanged.
    static void RemoveFrom(Pieces& pieces, const KMMarkEnding* piece) {
        for (auto it = pieces.begin(); it != pieces.end(); ++it) {
            if (*it == piece) {
                pieces.erase(it);
                return;
            }
        }
    }
    Pieces a, b, c;
};

// One placement computation on a bed for the outline O.
struct Placement {
    // Holds references, so the bed and the lists must outlive the placement. Every dx, dy passed
    // to its methods is an offset from the outline's current position.
    KMBed& bed;
    const Lists& lists;
    const KMOutline* o;

    // The limit goes straight to HitOutline. Callers pass 1 where only emptiness matters, 2 or 3
    // where a few hits are inspected, and 100 to gather the set that chooses a strategy.
    Pieces Overlapped(int32_t dx, int32_t dy, int limit) const {
        Pieces hits;
        bed.HitOutline(hits, lists.a, o, dx, dy, 1, limit);
        return hits;
    }
    // A true result from IsInvalidate is what this code treats as the outline lying within the bed
    // at that offset.
    bool Inside(int32_t dx, int32_t dy) const { return bed.IsInvalidate(o, dx, dy); }
    bool Free(int32_t dx, int32_t dy, int limit) const {
        return Inside(dx, dy) && Overlapped(dx, dy, limit).empty();
    }
    // The travel against pieces over a mask; false when none is met.
    bool Travel(int32_t& d, const Pieces& pieces, int32_t dx, int32_t dy, int32_t mask) const {
        // d is written even when no piece is touched, so callers add it only when this returns
        // true.
        KMOutline* touched = nullptr;
        int32_t flags = mask;
        d = bed.HitDistanceXY(&touched, pieces, o, dx, dy, flags);
        return touched != nullptr;
    }
    // The snap: toward the nearest piece when strictly nearer than the
    // nearer border, else onto that border.
    int32_t Snap(const Pieces& pieces, int32_t dx, int32_t dy, int32_t travelMask,
                 int32_t borderMask) const {
        KMOutline* touched = nullptr;
        int32_t flags = travelMask;
        // The piece travel wins only when strictly shorter. For example, a piece at -300 against a
        // border at 500 gives -300. A piece at -500 against a border at 500 gives the border's
        // 500, and so does the case with no piece touched.
        const int32_t piece = bed.HitConstDistanceXY(&touched, pieces, o, dx, dy, flags);
        int32_t borders = borderMask;
        const int32_t border = bed.HitDistanceBoder(o, dx, dy, borders);
        return touched != nullptr && std::llabs(piece) < std::llabs(border) ? piece : border;
    }
    int32_t SnapX(int32_t dx, int32_t dy) const { return Snap(lists.b, dx, dy, kXTravel, kXBorders); }
    int32_t SnapY(int32_t dx, int32_t dy) const { return Snap(lists.c, dx, dy, kYTravel, kYBorders); }

    // Corrects the offset by the border moves of the crossing code; false
    // for a code that cannot be mended.
    bool KeepInside(int32_t& dx, int32_t& dy, int& code) const {
        // Codes 1, 2, 4 and 8 correct one border. Codes 16 to 128 correct two borders, in the
        // order written. Code 256 keeps the offset. Any other code, 0 included, refuses the drop.
        code = bed.HitOverlapType(o, dx, dy);
        switch (code) {
        case 1: bed.MoveTop(o, dx, dy); break;
        case 2: bed.MoveDown(o, dx, dy); break;
        case 4: bed.MoveLeft(o, dx, dy); break;
        case 8: bed.MoveRight(o, dx, dy); break;
        // The comma operator runs the moves in sequence, so the second move sees the offset the
        // first one produced.
        case 16: bed.MoveTop(o, dx, dy), bed.MoveLeft(o, dx, dy); break;
        case 32: bed.MoveDown(o, dx, dy), bed.MoveLeft(o, dx, dy); break;
        case 64: bed.MoveTop(o, dx, dy), bed.MoveRight(o, dx, dy); break;
        case 128: bed.MoveDown(o, dx, dy), bed.MoveRight(o, dx, dy); break;
        case 256: break;
        default: return false;
        }
        return true;
    }

    // No overlap at the offset: x then y are snapped twice, because a y snap can change which
    // neighbour is nearest in x. The result counts only if the outline still lies within the bed.
    bool HitDown0(int32_t& dx, int32_t& dy) const {
        for (int round = 0; round < 2; ++round) {
            dx += SnapX(dx, dy);
            dy += SnapY(dx, dy);
        }
        return Inside(dx, dy);
    }

    // One overlapped piece. A top or bottom correction (1, 2) allows only an x travel, and a left
    // or right one (4, 8) only a y travel. Otherwise both travels must exist and the shorter one
    // is taken, y on a tie. For example, tx 200 and ty -600 add 200 to dx.
    bool HitDown1(int32_t& dx, int32_t& dy, const Pieces& h, int code) const {
        int32_t tx = 0, ty = 0;
        if (code == 1 || code == 2) {
            if (Travel(tx, h, dx, dy, kXTravel)) dx += tx;
        } else if (code == 4 || code == 8) {
            if (Travel(ty, h, dx, dy, kYTravel)) dy += ty;
        } else if (Travel(tx, h, dx, dy, kXTravel) && Travel(ty, h, dx, dy, kYTravel)) {
            if (std::llabs(ty) > std::llabs(tx)) {
                dx += tx;
            } else {
                dy += ty;
            }
        }
        if (!Inside(dx, dy)) return false;
        const Pieces left = Overlapped(dx, dy, 2);
        // The drop is also accepted when the only overlap left is the same piece that was hit
        // first.
        return left.empty() || (left.size() == 1 && left[0] == h[0]);
    }

    // The push a remaining overlap needs: the smaller travel, y on a tie.
    bool SmallPushes(int32_t dx, int32_t dy) const {
        // Pieces with no travel on either axis are skipped. For example, tx -40 and ty 250 give a
        // push of 40, which passes; any push of 100 or more refuses.
        for (KMMarkEnding* piece : Overlapped(dx, dy, 3)) {
            int32_t tx = 0, ty = 0;
            const bool hasX = Travel(tx, {piece}, dx, dy, kXTravel);
            const bool hasY = Travel(ty, {piece}, dx, dy, kYTravel);
            if (!hasX && !hasY) continue;
            const int64_t push = !hasX ? std::llabs(ty)
                                 : !hasY ? std::llabs(tx)
                                         : std::min(std::llabs(tx), std::llabs(ty));
            if (push >= kPushTolerance) return false;
        }
        return true;
    }

    // Two overlapped pieces. HitDistanceAXY must name exactly two facing pieces, each with an x
    // and a y travel. kx picks the piece left in x and ky the other one, left in y. For example,
    // xs {300, -900} and ys {800, 200} prefer different axes, so kx is 0, the smaller |x|.
    bool HitDown2(int32_t& dx, int32_t& dy, const Pieces& h) const {
        Pieces facing;
        std::vector<int32_t> xs, ys;
        bed.HitDistanceAXY(facing, xs, ys, h, o, dx, dy);
        if (facing.size() != 2) return false;
        const auto smaller = [](const std::vector<int32_t>& v) {
            return std::llabs(v[0]) < std::llabs(v[1]) ? 0 : 1;
        };
        const bool prefersX0 = std::llabs(xs[0]) < std::llabs(ys[0]);
        const bool prefersX1 = std::llabs(xs[1]) < std::llabs(ys[1]);
        const bool sameX = int64_t{xs[0]} * xs[1] >= 0;
        const bool sameY = int64_t{ys[0]} * ys[1] >= 0;
        int kx = 0;
        if (prefersX0 != prefersX1) {
            kx = smaller(xs);
        } else if (prefersX0) {
            // Both prefer x: with x travels of the same sign, the smaller x travel is taken;
            // otherwise kx is the piece that is not the smaller y travel.
            kx = sameX ? smaller(xs) : 1 - smaller(ys);
        } else {
            kx = sameY ? 1 - smaller(ys) : smaller(xs);
        }
        const int ky = 1 - kx;
        int32_t x = dx, y = dy;
        // Alternates x and y travels for at most five rounds. It stops as soon as either travel is
        // 0, which includes a piece that is not touched.
        for (int round = 0; round < 5; ++round) {
            int32_t t = 0;
            if (Travel(t, {facing[kx]}, x, y, kXTravel)) x += t;
            if (t == 0) break;
            t = 0;
            if (Travel(t, {facing[ky]}, x, y, kYTravel)) y += t;
            if (t == 0) break;
        }
        if (Inside(x, y) && (Overlapped(x, y, 3).empty() || SmallPushes(x, y))) {
            dx = x, dy = y;
            return true;
        }
        // One larger push along one axis.
        const bool bothX = prefersX0 && prefersX1;
        const bool bothY = !prefersX0 && !prefersX1;
        const bool alongX = (prefersX0 != prefersX1 && sameX) || (bothX && sameX) ||
                            (bothY && !sameY) || (bothX && !sameX && !sameY);
        const auto larger = [](const std::vector<int32_t>& v) {
            return std::llabs(v[0]) > std::llabs(v[1]) ? v[0] : v[1];
        };
        x = dx, y = dy;
        if (alongX) {
            x += larger(xs);
        } else {
            y += larger(ys);
        }
        if (!Free(x, y, 3)) return false;
        dx = x, dy = y;
        return true;
    }

    // Three or more overlapped pieces. They are tried in rising |x| order, so xs {-50, 400, 120}
    // are tried as -50, 120, 400. Each try leaves one piece in x and travels in y off the others;
    // the first free result wins.
    bool HitDownN(int32_t& dx, int32_t& dy, const Pieces& h) const {
        Pieces facing;
        std::vector<int32_t> xs, ys;
        bed.HitDistanceAXY(facing, xs, ys, h, o, dx, dy);
        // Exchange sort by |xs| keeping the three lists together.
        for (size_t i = 0; i < facing.size(); ++i) {
            for (size_t j = i + 1; j < facing.size(); ++j) {
                if (std::llabs(xs[j]) < std::llabs(xs[i])) {
                    std::swap(facing[i], facing[j]);
                    std::swap(xs[i], xs[j]);
                    std::swap(ys[i], ys[j]);
                }
            }
        }
        for (size_t i = 0; i < facing.size(); ++i) {
            // Every try starts again from the incoming dx, not from the previous try.
            const int32_t x = KIPoint::Trunc(double(dx) + xs[i]);
            int32_t y = dy;
            Pieces others = facing;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            int32_t t = 0;
            if (Travel(t, others, x, y, kYTravel)) y += t;
            if (Free(x, y, 1)) {
                dx = x, dy = y;
                return true;
            }
        }
        return false;
    }

    // The number of pieces overlapped at the offset (gathered up to 100) chooses the strategy;
    // code comes from KeepInside.
    bool HitDown(int32_t& dx, int32_t& dy, int code) const {
        const Pieces h = Overlapped(dx, dy, 100);
        switch (h.size()) {
        case 0: return HitDown0(dx, dy);
        case 1: return HitDown1(dx, dy, h, code);
        case 2: return HitDown2(dx, dy, h);
        default: return HitDownN(dx, dy, h);
        }
    }

    // With x (alongX) or y fixed on a split line: a travel along the other
    // axis out of what it overlaps.
    bool HitDownOnSplit(int32_t& dx, int32_t& dy, bool xFixed) const {
        // With nothing overlapped, only the bed bounds are checked. The result is accepted when no
        // overlap is left, or when the single original piece is the only one still overlapped.
        const Pieces h = Overlapped(dx, dy, 100);
        if (h.empty()) return Inside(dx, dy);
        int32_t t = 0;
        if (xFixed) {
            if (Travel(t, h, dx, dy, kYTravel)) dy += t;
        } else if (Travel(t, h, dx, dy, kXTravel)) {
            dx += t;
        }
        if (!Inside(dx, dy)) return false;
        const Pieces left = Overlapped(dx, dy, 1);
        return left.empty() || (h.size() == 1 && left.size() == 1 && left[0] == h[0]);
    }
};

// Writes the accepted offset and returns 1, so callers can return it directly.
int Accept(int32_t& dx, int32_t& dy, int32_t x, int32_t y) {
    dx = x;
    dy = y;
    return 1;
}

// The bed's groups without the moving ones for a while; the list and its
// order come back on leaving.
class GroupsSetAside {
public:
    // Records the order of all the bed's groups first. It then takes the moving ones off; a group
    // that is not on the bed yields nothing and is ignored.
    GroupsSetAside(KMBed& bed, const std::vector<KMArrange*>& moving) : m_bed(bed) {
        for (const auto& group : bed.GetArrange()) m_order.push_back(group.get());
        for (KMArrange* group : moving) {
            auto taken = bed.RemoveArrange(group);
            if (taken) m_taken.push_back(std::move(taken));
        }
    }
    // Every recorded group is taken off the bed or picked from the set-aside ones, then all are
    // added again in the recorded order.
    ~GroupsSetAside() {
        // Every group leaves and comes back in the saved order.
        std::vector<std::unique_ptr<KMArrange>> all;
        for (KMArrange* group : m_order) {
            auto back = m_bed.RemoveArrange(group);
            if (!back) {
                for (auto& taken : m_taken) {
                    if (taken.get() == group) back = std::move(taken);
                }
            }
            if (back) all.push_back(std::move(back));
        }
        for (auto& group : all) m_bed.AddArrange(std::move(group));
    }
    GroupsSetAside(const GroupsSetAside&) = delete;
    GroupsSetAside& operator=(const GroupsSetAside&) = delete;

private:
    KMBed& m_bed;
    std::vector<KMArrange*> m_order;
    std::vector<std::unique_ptr<KMArrange>> m_taken;
};

// Null for a null or empty group. The single-group entry points place by this piece's outline
// alone.
KMMarkEnding* FirstPiece(const KMArrange* g) {
    return g != nullptr && g->GetCount() > 0 ? g->GetAt(0) : nullptr;
}

}  // namespace

// check chooses between keeping within the bed only and also refusing any overlap.
int KMaker::MouseSimpleXYDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                              int32_t x1, int32_t y1, int check) {
    return DropInside(dx, dy, g, x0, y0, x1, y1, check ? kDropChecked : kDropPlain);
}

// No spacing growth, no shrink and no bed bounds here. Only the overlap test is applied, and only
// when check is set.
int KMaker::MouseDown(KMArrange* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int check) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    KMMarkEnding* piece = FirstPiece(g);
    if (bed == nullptr || piece == nullptr) return 0;
    // The subtraction is done in double so x1 - x0 cannot overflow int32 before Trunc. For
    // example, x0 1000 and x1 3500 give 2500.
    const int32_t x = KIPoint::Trunc(double(x1) - x0), y = KIPoint::Trunc(double(y1) - y0);
    if (check) {
        const Lists lists(*bed);
        const Placement at{*bed, lists, &piece->GetCoarseOutline()};
        if (!at.Overlapped(x, y, 1).empty()) return 0;
    }
    // Moves only the first piece by the raw offset; the rest of the group is the caller's to move.
    piece->_Move(x, y);
    return 1;
}

int KMaker::MouseXYDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                        int32_t x1, int32_t y1, int snap) {
    return DropInside(dx, dy, g, x0, y0, x1, y1, snap ? kDropResolved : kDropPlain);
}

int KMaker::DropInside(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1, DropMode mode) {
    // The outputs are zeroed first, so every refusal below leaves (0, 0).
    dx = dy = 0;
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    KMMarkEnding* piece = FirstPiece(g);
    if (bed == nullptr || piece == nullptr) return 0;
    // Built before the lists and the placement, so both see the grown outline and the shrunk
    // range. It lives until return, so every early exit restores the piece and the bed.
    const GrownPiece grown(*bed, *piece);
    const Lists lists(*bed);
    const Placement at{*bed, lists, &piece->GetCoarseOutline()};
    int32_t x = KIPoint::Trunc(double(x1) - x0), y = KIPoint::Trunc(double(y1) - y0);
    int code = 0;
    // All modes pass through the border correction; the plain mode stops after it.
    if (!at.KeepInside(x, y, code)) return 0;
    if (mode == kDropChecked && !at.Free(x, y, 1)) return 0;
    if (mode == kDropResolved && !at.HitDown(x, y, code)) return 0;
    return Accept(dx, dy, x, y);
}

int KMaker::MouseSplitXDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1, int snap) {
    dx = dy = 0;
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    KMMarkEnding* piece = FirstPiece(g);
    if (bed == nullptr || piece == nullptr) return 0;
    const int32_t rawX = KIPoint::Trunc(double(x1) - x0), rawY = KIPoint::Trunc(double(y1) - y0);
    // A grown copy is used to find the split lines crossed, so the piece itself is untouched until
    // GrownPiece below.
    KMOutline grownCopy = piece->GetCoarseOutline();
    if (piece->GetSpace() != 0) grownCopy._Expand(piece->GetSpace());
    int ix = -1, iy = -1;
    int32_t sx = 0, sy = 0;
    {
        // The split lines where they lie on the shrunk fabric.
        KSplitGrid& grid = bed->GetSplitGrid();
        const KSplitGrid saved = grid;
        double rx = 0, ry = 0;
        bed->GetMaterial().GetMatRatio(rx, ry);
        // The grid is reverse-shrunk only inside this block; the saved copy is written back below.
        grid.ReverseShrink(rx, ry);
        // Thousandths become mm for the grid. For example, a grown left of 12000 with rawX 3000
        // gives l = 15.0.
        const double l = (double(grownCopy.m_left) + rawX) * 0.001;
        const double r = (double(grownCopy.m_right) + rawX) * 0.001;
        const double t = (double(grownCopy.m_top) + rawY) * 0.001;
        const double b = (double(grownCopy.m_bottom) + rawY) * 0.001;
        ix = grid.RectOnSplitX(l, t, r, b);
        iy = grid.RectOnSplitY(l, t, r, b);
        // A line position goes back to thousandths: 25.4 mm becomes 25400.
        if (ix >= 0) sx = KIPoint::Trunc(std::trunc(grid.GetAtXSplit(ix) * 1000));
        if (iy >= 0) sy = KIPoint::Trunc(std::trunc(grid.GetAtYSplit(iy) * 1000));
        grid = saved;
    }
    // No split line is crossed, so the ordinary drop is computed from scratch.
    if (ix < 0 && iy < 0) return MouseXYDown(dx, dy, g, x0, y0, x1, y1, snap);

    const GrownPiece grown(*bed, *piece);
    const Lists lists(*bed);
    const KMOutline& own = grown.Original();
    const Placement at{*bed, lists, &piece->GetCoarseOutline()};
    int32_t x = rawX, y = rawY;
    // The nearer grown edge decides; the piece's own edge lands on the line.
    if (ix >= 0) {
        // Example: sx 25400, grown left plus x at 25000 (400 away) and grown right plus x at
        // 40000. The left edge is nearer, so with an own left of 10000, x becomes 15400 and the
        // unspaced left edge sits exactly on the line.
        const int64_t toLeft = std::llabs(int64_t{grownCopy.m_left} + x - sx);
        const int64_t toRight = std::llabs(int64_t{grownCopy.m_right} + x - sx);
        x = KIPoint::Trunc(double(sx) - (toLeft <= toRight ? own.m_left : own.m_right));
    }
    if (iy >= 0) {
        const int64_t toTop = std::llabs(int64_t{grownCopy.m_top} + y - sy);
        const int64_t toBottom = std::llabs(int64_t{grownCopy.m_bottom} + y - sy);
        y = KIPoint::Trunc(double(sy) - (toTop <= toBottom ? own.m_top : own.m_bottom));
    }
    const KMOutline* o = &piece->GetCoarseOutline();
    bool accepted = false;
    // On both lines the offset is fixed in both axes and must simply be free.
    if (ix >= 0 && iy >= 0) {
        accepted = at.Free(x, y, 1);
    } else if (iy >= 0) {
        const int code = bed->HitOverlapType(o, x, y);
        if (code == 4) bed->MoveLeft(o, x, y);
        if (code == 8) bed->MoveRight(o, x, y);
        accepted = at.HitDownOnSplit(x, y, false);
    } else {
        const int code = bed->HitOverlapType(o, x, y);
        if (code == 1) bed->MoveTop(o, x, y);
        if (code == 2) bed->MoveDown(o, x, y);
        accepted = at.HitDownOnSplit(x, y, true);
    }
    return accepted ? Accept(dx, dy, x, y) : 0;
}

int KMaker::MouseGRXYDown(int32_t& dx, int32_t& dy, const std::vector<KMArrange*>& groups,
                          int32_t x0, int32_t y0, int32_t x1, int32_t y1, int snap, int full) {
    dx = dy = 0;
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed == nullptr || groups.empty()) return 0;
    // Declared first, so it is undone last. The moving groups are off the bed for every query,
    // including the single-group delegation, and cannot block themselves.
    const GroupsSetAside aside(*bed, groups);
    const int32_t rawX = KIPoint::Trunc(double(x1) - x0), rawY = KIPoint::Trunc(double(y1) - y0);
    // Origin (0, 0) with the raw offset as the mouse gives MouseSplitXDown the same offset.
    if (groups.size() == 1) return MouseSplitXDown(dx, dy, groups[0], 0, 0, rawX, rawY, snap);

    // Several groups get the shrunk range but no spacing growth.
    const ShrunkRange range(*bed);
    const Lists lists(*bed);
    KMBed::Outlines outlines;
    for (KMArrange* group : groups) {
        KMMarkEnding* piece = FirstPiece(group);
        if (piece == nullptr) continue;
        KMOutline& o = piece->GetCoarseOutline();
        o._InitRect();
        o._InitArea();
        outlines.push_back(&o);
    }
    // Without snap the raw offset is accepted with no checks.
    if (!snap) return Accept(dx, dy, rawX, rawY);
    if (outlines.empty()) return 0;
    int32_t x = rawX, y = rawY;
    // When the groups do not lie within the bed, the worst case over all outlines is applied. For
    // example, left distances of 200 and 500 give 500. Only a positive left or top and a negative
    // bottom are applied, and top wins over bottom.
    if (!bed->IsGRInvalidate(outlines, x, y, true)) {
        int32_t left = 0, top = 0, bottom = 0;
        for (size_t i = 0; i < outlines.size(); ++i) {
            int32_t fl = KMBed::kBorderLeft, ft = KMBed::kBorderTop, fb = KMBed::kBorderBottom;
            const int32_t l = bed->HitDistanceBoder(outlines[i], x, y, fl);
            const int32_t t = bed->HitDistanceBoder(outlines[i], x, y, ft);
            const int32_t b = bed->HitDistanceBoder(outlines[i], x, y, fb);
            left = i == 0 ? l : std::max(left, l);
            top = i == 0 ? t : std::max(top, t);
            bottom = i == 0 ? b : std::min(bottom, b);
        }
        if (left > 0) x += left;
        if (top > 0) {
            y += top;
        } else if (bottom < 0) {
            y += bottom;
        }
    }
    // Applies Placement::Snap's rule to all the outlines together.
    const auto snapGroup = [&](const Pieces& pieces, int32_t travel, int32_t borders) {
        KMOutline* touched = nullptr;
        int32_t flags = travel;
        const int32_t d = bed->HitConstDistanceGRXY(&touched, pieces, outlines, x, y, flags);
        int32_t bflags = borders;
        const int32_t b = bed->HitDistanceGRBoder(outlines, x, y, bflags);
        return touched != nullptr && std::llabs(d) < std::llabs(b) ? d : b;
    };
    // At most four rounds of an x snap then a y snap. The first round whose result lies within the
    // bed (full passed through) and overlaps nothing is accepted; otherwise the result is 0.
    for (int round = 0; round < 4; ++round) {
        x += snapGroup(lists.b, kXTravel, kXBorders);
        y += snapGroup(lists.c, kYTravel, kYBorders);
        Pieces hits;
        bed->HitOutlineGR(hits, lists.a, outlines, x, y, 1, 1);
        if (bed->IsGRInvalidate(outlines, x, y, full != 0) && hits.empty()) {
            return Accept(dx, dy, x, y);
        }
    }
    return 0;
}

// The last argument is ignored.
int KMaker::MouseRDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                       int32_t x1, int32_t y1, int) {
    dx = dy = 0;
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    KMMarkEnding* piece = FirstPiece(g);
    if (bed == nullptr || piece == nullptr) return 0;
    const GrownPiece grown(*bed, *piece);
    // The moving piece is left out of the lists so the search cannot meet the piece itself.
    const Lists lists(*bed, piece);
    const KMOutline* o = &piece->GetCoarseOutline();
    // theta is the direction from the drag start to the mouse; its single-argument conversion
    // gives the whole number passed to HitConstDistanceA.
    const double theta = KMath::Angle(double(x0), double(y0), double(x1), double(y1));
    const auto degrees = static_cast<int32_t>(std::trunc(KMath::Angle(theta)));
    KMOutline* touched = nullptr;
    // f is the distance along that direction to the first piece met in the left-ordered list.
    const int32_t f = bed->HitConstDistanceA(&touched, lists.b, o, degrees, nullptr);
    int32_t x = 0, y = 0;
    // Example: theta 0 and f -1200 give a length of 1200 and an offset of (1200, 0). y is negated
    // against the sine. With no piece met the offset stays (0, 0).
    if (touched != nullptr) {
        const double length = std::fabs(double(f));
        x = KIPoint::Trunc(std::trunc(length * std::cos(theta)));
        y = -KIPoint::Trunc(std::trunc(length * std::sin(theta)));
    }
    // Only the bed bounds are tested; overlaps are not tested at the final offset.
    if (!bed->IsInvalidate(o, x, y)) return 0;
    return Accept(dx, dy, x, y);
}
