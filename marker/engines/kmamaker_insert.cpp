/*
 * Places the copies the selected bed still needs either in columns at the end of the marker, or in
 * a cell raster, or both. CollectPieces resets the run: fabric size in micrometres, used length,
 * target, spacing, copies, obstacles, the exact checker and the raster. SortPieces then orders the
 * copies. Run repeats FillColumn, ShiftColumnLeft (at zero spacing only) and SendPiece for each
 * column copy, then calls RasterInsert for whatever is left. Every report goes through SendPiece,
 * which keeps m_check in step. In mode 2, column copies are also stamped into the raster so the
 * raster pass avoids them.
 */
#include "marker/engines/kmamaker_insert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "marker/engines/kmacellgrid.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/model/maker/kmaker.h"

namespace {


// The value is truncated toward zero, so 2.5 mm becomes 2500 and -0.0004 mm becomes 0.
int64_t Micrometres(double mm) { return static_cast<int64_t>(std::trunc(mm * 1000)); }

// A length of the fabric without its shrink: l × (1 - r), a ratio of 0 or
// exactly 1 leaving it.
double Unshrunk(double length, double ratio) {
    // For example, a length of 1500 with ratio 0.02 gives 1470.
    return ratio == 0 || ratio == 1 ? length : length * (1 - ratio);
}

}  // namespace

KMAMaker_Insert::KMAMaker_Insert(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state, int mode)
    : KMAMaker_Insert(sink, maker, state, mode, Settings()) {}

KMAMaker_Insert::KMAMaker_Insert(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state, int mode,
                                 Settings settings)
    : m_sink(sink), m_maker(maker), m_state(state), m_mode(mode), m_settings(settings) {}

int64_t KMAMaker_Insert::ComputeUsedLength() const {
    // With no layer, no selected bed or no arranged piece, the result is 0.
    const KMBed* bed = m_maker.GetLayer() ? m_maker.GetLayer()->GetSelBed() : nullptr;
    if (!bed) return 0;
    bool any = false;
    int64_t least = 0, most = 0;
    for (const auto& group : bed->GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            int32_t l = 0, t = 0, r = 0, b = 0;
            group->GetAt(i)->_Rect(l, t, r, b);
            // The first box seeds both ends through any, so the starting 0 is never taken as a
            // bound. Boxes spanning 100..5000 and -300..2000 give least -300 and most 5000, so the
            // result is 5300; with least 100 instead, it would be 5000.
            least = any ? std::min<int64_t>(least, l) : l;
            most = any ? std::max<int64_t>(most, r) : r;
            any = true;
        }
    }
    // Only pieces reaching left of the bed's start lengthen the marker.
    return any ? most - std::min<int64_t>(least, 0) : 0;
}

void KMAMaker_Insert::CollectPieces() {
    // Every list is emptied first, so a second call starts afresh; without a bed the lists stay
    // empty and the old sizes remain.
    m_pieces.clear();
    m_obstacles.clear();
    m_column.clear();
    m_previous.clear();
    const KMLayer* layer = m_maker.GetLayer();
    const KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (!bed) return;
    double r1 = 0, r2 = 0;
    // r1 shrinks the length and r2 shrinks the width.
    bed->GetMaterial().GetMatRatio(r1, r2);
    m_width = Micrometres(Unshrunk(bed->GetMaterial().GetMatWidth(), r2));
    m_length = Micrometres(Unshrunk(bed->GetBedInfo().GetLength(), r1));
    m_used = ComputeUsedLength();
    // This is the length at which mode 2 stops building columns (see IsFinished).
    m_target = Micrometres(bed->ComputerGSLen(0.8));
    // Copies are grown by half of this value, and Run shifts columns left only when it is 0.
    m_spacing = m_maker.GetSystemVar()->GetSpaceSize();
    const int32_t turned = m_settings.trans180 >= 0 ? (m_settings.trans180 ? 1 : 0)
                                                    : (layer->GetTRANS180() ? 1 : 0);
    // The copies keep the order ForEachCopyNeeded gives, which the stable sorts keep for ties.
    KMAPiece::ForEachCopyNeeded(*bed, [&](KMMarkEnding* source, bool left) {
        m_pieces.push_back(KMAPiece::Make(source, left, m_spacing, turned != 0));
    });
    // What lies on the bed already: obstacles for the raster and the exact
    // test.
    for (const auto& group : bed->GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            auto obstacle = std::make_unique<KMAPiece>();
            // Obstacles take the bare outer outline, not grown by the spacing, and have no source
            // piece.
            static_cast<KMOutline&>(*obstacle) = group->GetAt(i)->GetOuterOutline();
            obstacle->_InitRect();
            // Build stamps only placed outlines, so this flag is what puts the obstacle into the
            // raster.
            obstacle->placed = true;
            m_obstacles.push_back(std::move(obstacle));
        }
    }
    // The checker is rebuilt over this run's length and width and seeded with the obstacles before
    // any copy is sent.
    m_check = KMALayoutCheck(m_length, m_width);
    for (const auto& obstacle : m_obstacles) m_check.Add(*obstacle);
    m_raster.Build(m_obstacles, m_width, m_length);
}

void KMAMaker_Insert::SortPieces() {
    if (m_settings.order != Order::kPart) {
        const Order order = m_settings.order;
        auto key = [order](const KMAPiece& p) {
            const double length = static_cast<double>(int64_t{p.m_right} - p.m_left);
            const double width = static_cast<double>(int64_t{p.m_bottom} - p.m_top);
            switch (order) {
                case Order::kArea: return p.m_area;
                case Order::kLength: return length;
                case Order::kWidth: return width;
                default: return length * width;
            }
        };
        // Copies are sorted largest key first. For kBox the key is the box's x extent times its y
        // extent.
        std::stable_sort(m_pieces.begin(), m_pieces.end(),
                         [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
        return;
    }
    // Each pass swaps whenever a later copy has a larger key, which sorts largest first but not
    // stably. For keys 3, 5, 4: a=0 gives 5, 3, 4; a=1 gives 5, 4, 3.
    auto pass = [this](auto key) {
        const size_t n = m_pieces.size();
        for (size_t a = 0; a + 1 < n; ++a) {
            for (size_t b = a + 1; b < n; ++b) {
                if (key(*m_pieces[a]) < key(*m_pieces[b])) std::swap(m_pieces[a], m_pieces[b]);
            }
        }
    };
    pass([](const KMAPiece& p) { return p.m_area; });
    // The second pass leaves the copies ordered by x extent; the area pass only decides the order
    // it starts from.
    pass([](const KMAPiece& p) { return int64_t{p.m_right} - p.m_left; });
}

void KMAMaker_Insert::FillColumn() {
    // The old column is kept for ShiftColumnLeft, and the used length is read from the bed again
    // for the new column's x.
    m_previous = m_column;
    m_column.clear();
    m_used = ComputeUsedLength();
    for (const auto& copy : m_pieces) {
        if (copy->placed) continue;
        if (m_column.empty()) {
            // Copies sit with their box minimum at the origin, so moving by atX and atY puts that
            // minimum at (atX, atY).
            copy->atX = static_cast<int32_t>(m_used);
            copy->atY = 0;
            copy->_Move(copy->atX, copy->atY);
            copy->_InitRect();
            m_column.push_back(copy.get());
            continue;
        }
        const KMAPiece& last = *m_column.back();
        KMOutline trial(*copy);
        // The trial starts with its top on the last copy's bottom. d is the offset _ConstDistanceY
        // reports against that copy.
        trial._Move(static_cast<int32_t>(m_used), last.m_bottom - copy->m_top);
        trial._InitRect();
        int32_t d = 0;
        // Copies that find no offset, or would pass the fabric's width, are left untouched for a
        // later column or the raster.
        if (!trial._ConstDistanceY(d, &last, 1) || int64_t{trial.m_bottom} + d > m_width) continue;
        copy->atX = static_cast<int32_t>(m_used);
        copy->atY = last.m_bottom + d - copy->m_top;
        copy->_Move(copy->atX, copy->atY);
        copy->_InitRect();
        m_column.push_back(copy.get());
    }
}

void KMAMaker_Insert::ShiftColumnLeft() {
    bool found = false;
    int32_t best = 0;
    for (const KMAPiece* p : m_previous) {
        for (const KMAPiece* c : m_column) {
            // Only pairs sharing a band of y are compared; boxes that merely touch at an edge
            // count as apart.
            if (p->m_top >= c->m_bottom || c->m_top >= p->m_bottom) continue;
            int32_t v = 0;
            if (!p->_ConstDistanceX(v, c, 1)) continue;
            // The offset with the smallest absolute value wins, and the whole column moves left by
            // it.
            if (!found || std::llabs(v) < std::llabs(best)) best = v, found = true;
        }
    }
    // With no previous column, or no overlapping pair, the column stays where FillColumn laid it.
    if (!found) return;
    for (KMAPiece* c : m_column) {
        c->atX -= best;
        c->_Move(-best, 0);
        c->_InitRect();
    }
}

bool KMAMaker_Insert::IsFinished() {
    // Mode 2 stops building columns at the target even with copies left; Run's raster pass still
    // follows. With no copies at all, all_of is true.
    if (m_mode == 2) {
        m_used = ComputeUsedLength();
        if (m_used >= m_target) return true;
    }
    return std::all_of(m_pieces.begin(), m_pieces.end(), [](const auto& p) { return p->placed; });
}

bool KMAMaker_Insert::SendPiece(KMAPiece& piece) {
    if (!m_check.IsClear(piece)) {
        // Back to the origin for a later column or the raster.
        piece._Move(-piece.atX, -piece.atY);
        piece._InitRect();
        piece.atX = piece.atY = 0;
        return false;
    }
    piece.placed = true;
    m_check.Add(piece);
    // The reported point adds the growth offsets back, giving the box minimum of the ungrown
    // outline. With dx = dy = 500, a copy at (10000, 0) is reported at (10500, 500).
    m_sink.OnAutoMarkUpdate({piece.atX + piece.dx, piece.atY + piece.dy, piece.piece, piece.left,
                             piece.rotate180});
    // Progress counts the copies sent so far out of all of the run's copies.
    m_sink.OnProgress(++m_placed, static_cast<int>(m_pieces.size()));
    return true;
}

void KMAMaker_Insert::RasterInsert() {
    for (const auto& copy : m_pieces) {
        if (copy->placed) continue;
        if (m_state.ShouldStop()) return;
        // The copy is rasterised where it lies, at the origin, which sets the raster's piece grid
        // and its cells.
        m_raster.Rasterise(*copy);
        // A long search still answers a stop at once.
        m_raster.FindFit(
            m_raster.GetGrid().GetColumns(), true, [this] { return m_state.StopRequested(); },
            [&] {
                copy->atX = m_raster.xCell * KMACellGrid::kCellSize;
                copy->atY = m_raster.yCell * KMACellGrid::kCellSize;
                copy->_Move(copy->atX, copy->atY);
                copy->_InitRect();
                // A false return makes FindFit try the next row. The copy has already been moved
                // back to the origin for the next attempt.
                if (!SendPiece(*copy)) return false;
                m_raster.Stamp();
                return true;
            });
        // A stop inside the search ends the whole pass, not just this copy.
        if (m_state.StopRequested()) return;
    }
}

void KMAMaker_Insert::Run() {
    CollectPieces();
    SortPieces();
    // Mode 0 uses columns only, mode 1 the raster only and mode 2 both; any other mode lays
    // nothing and sends only the End record.
    if (m_mode == 0 || m_mode == 2) {
        while (!IsFinished() && !m_state.ShouldStop()) {
            FillColumn();
            if (m_spacing == 0) ShiftColumnLeft();
            int sent = 0;
            for (KMAPiece* copy : m_column) {
                if (m_state.ShouldStop()) return;
                if (!SendPiece(*copy)) continue;
                ++sent;
                if (m_mode == 2) {
                    // The raster was built from the obstacles only, so column copies must be
                    // stamped in for the raster pass to avoid them.
                    m_raster.Rasterise(*copy);
                    m_raster.Stamp();
                }
            }
            // A column that placed nothing would be built again the same.
            if (sent == 0) break;
        }
    }
    if (m_mode == 1 || m_mode == 2) RasterInsert();
    // A stopped run returns before the End record.
    if (m_state.StopRequested()) return;
    m_pieces.clear();
    m_sink.OnAutoMarkUpdate(KMAutoMarkInfo::End());
}
