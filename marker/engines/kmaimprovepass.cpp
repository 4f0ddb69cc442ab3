/*
 * Shortens a laid marker by moving single-piece groups. Collect puts every piece of the bed's
 * groups, grown, into a layout check, and m_copies shares the check's indexes. Run stamps every
 * copy on a 2 mm raster and compacts the movable ones left and down. It then repeats random
 * attempts, either moving one far-reaching copy forward or re-laying the tail past a shorter
 * target, until the attempt count or the time runs out. Holes are found on the raster, then tested
 * and slid in exact geometry. At the end each movable group is turned if needed and moved on the
 * bed.
 */
#include "marker/engines/kmaimprovepass.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "core/model/geometry/kangles.h"
#include "marker/engines/kmacellgrid.h"
#include "marker/model/bed/kmbed.h"
#include "platform/system/kclock.h"

namespace {

// A first look this far back along the axis; further only when nothing
// stops the copy within it.
constexpr int64_t kFirstReach = 200000;
// The step that tells a touch that blocks from one that does not.
constexpr int32_t kTouchStep = 50;
// Slides shorter than this are not worth another round.
constexpr int32_t kLeastSlide = 100;
// Back-offs from a contact that rounding left overlapping.
constexpr int32_t kBackOffs[] = {0, 1, 2, 5, 10, 20, 50, 100, 200, 500};

void MoveAlong(KMOutline& outline, int axis, int32_t d) {
    if (axis == 0) {
        outline._Move(d, 0);
    } else {
        outline._Move(0, d);
    }
}

// How far the moving outline goes toward -x (axis 0) or -y (axis 1) until
// it touches the fixed one; none when the fixed one is not in the way. A
// touch the moving one can slide away from does not stop it.
std::optional<int64_t> Contact(const KMOutline& moving, const KMOutline& fixed, int axis) {
    auto distance = [&](const KMOutline& from, int32_t& d) {
        return axis == 0 ? from._ConstDistanceX(d, &fixed, 2) : from._ConstDistanceY(d, &fixed, 1);
    };
    int32_t d = 0;
    if (!distance(moving, d)) return std::nullopt;
    // A non-zero distance is used as it is. At zero the copy already touches: stepped 50 µm
    // further, it either overlaps, so the touch blocks, or it is measured again from there with
    // the step's -50 added.
    if (d != 0) return d;
    KMOutline step(moving);
    MoveAlong(step, axis, -kTouchStep);
    if (fixed._IsOverlap(&step, 0, 0)) return 0;
    if (!distance(step, d)) return std::nullopt;
    return int64_t{d} - kTouchStep;
}

}  // namespace

KMAImprovePass::KMAImprovePass(KMBed& bed, int64_t width)
    : m_bed(bed), m_width(width), m_check(-1, width) {}

void KMAImprovePass::Collect(double spacing, bool turn) {
    // Half the spacing on each outline keeps touching outlines the full spacing apart. The cached
    // box and area are refreshed for the check and for the sort by area.
    auto grown = [spacing](KMOutline outline) {
        if (spacing != 0) outline._Expand(spacing / 2);
        outline._InitRect();
        outline._InitArea();
        return outline;
    };
    for (const auto& group : m_bed.GetArrange()) {
        const bool movable = group->GetCount() == 1;
        for (int i = 0; i < group->GetCount(); ++i) {
            const KMMarkEnding& piece = *group->GetAt(i);
            Copy copy;
            copy.start = grown(piece.GetOuterOutline());
            const bool moves = movable && copy.start.GetPointCount() >= 3;
            // Copies are pushed in the same order they are added to the check, so a copy's
            // position in m_copies is its check index.
            const int index = m_check.Add(copy.start);
            if (moves) {
                copy.group = group.get();
                m_movable.push_back(index);
            }
            if (moves && turn) {
                int32_t l = 0, t = 0, r = 0, b = 0;
                group->_Rect(l, t, r, b);
                copy.centreX = static_cast<int32_t>((int64_t{l} + r) / 2);
                copy.centreY = static_cast<int32_t>((int64_t{t} + b) / 2);
                KMMarkEnding turned(piece);
                turned._Rotate(copy.centreX, copy.centreY, kPi);
                copy.turnedStart = grown(turned.GetOuterOutline());
            }
            m_copies.push_back(std::move(copy));
        }
    }
}

int64_t KMAImprovePass::UsedLength() const {
    int64_t length = 0;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        length = std::max<int64_t>(length, m_check.GetOutline(static_cast<int>(i)).m_right);
    }
    return length;
}

void KMAImprovePass::Stamp(const KMOutline& outline, int count) {
    m_raster.Rasterise(outline);
    m_raster.Stamp(count, false);
    m_firstColumn = std::min(m_firstColumn, m_raster.xCell);
    m_lastColumn = std::max(m_lastColumn, m_raster.xCell + m_raster.GetPieceGrid().GetColumns() - 1);
}

// Restamps each copy queued since the last search at its current place, clearing its flag so it
// can be queued again. It then rebuilds the stale columns' runs and empties the range (first past
// the last column, last -1).
void KMAImprovePass::Refresh() {
    for (const int index : m_moved) {
        Unmark(index);
        Mark(index);
        m_touched[index] = 0;
    }
    m_moved.clear();
    if (m_lastColumn < 0) return;
    m_raster.GetGrid().UpdateRuns(std::max(m_firstColumn, 0), m_lastColumn);
    m_firstColumn = m_raster.GetGrid().GetColumns();
    m_lastColumn = -1;
}

void KMAImprovePass::Mark(int index) {
    // The stamped outline is kept so that Unmark clears the same cells even after the check has
    // moved the copy.
    m_stamped[index] = m_check.GetOutline(index);
    m_marked[index] = 1;
    Stamp(m_stamped[index], 1);
}

void KMAImprovePass::Unmark(int index) {
    if (!m_marked[index]) return;
    m_marked[index] = 0;
    Stamp(m_stamped[index], -1);
}

void KMAImprovePass::Touch(int index) {
    if (m_touched[index]) return;
    m_touched[index] = 1;
    m_moved.push_back(index);
}

int32_t KMAImprovePass::Slide(const KMOutline& outline, int axis) const {
    const int64_t edge = axis == 0 ? outline.m_left : outline.m_top;
    // The bed's edge bounds the slide: an edge at 300000 starts best at -300000. An edge at or
    // before 0 gives no slide.
    int64_t best = -edge;
    if (best >= 0) return 0;
    // The window grows fourfold until the nearest stop, a contact or the bed's edge, lies within
    // it, or until the window passes 0. An edge at 1000000 looks back to 800000, then to 200000,
    // then below 0.
    for (int64_t reach = kFirstReach;; reach *= 4) {
        const int64_t from = edge - reach;
        if (axis == 0) {
            m_check.Near(from, outline.m_top, outline.m_right, outline.m_bottom, m_near);
        } else {
            m_check.Near(outline.m_left, from, outline.m_right, outline.m_bottom, m_near);
        }
        for (const int i : m_near) {
            if (const auto d = Contact(outline, m_check.GetOutline(i), axis)) best = std::max(best, *d);
        }
        if (best >= -reach || from <= 0) break;
    }
    return static_cast<int32_t>(std::min<int64_t>(best, 0));
}

bool KMAImprovePass::Settle(KMOutline& outline, int32_t dx, int32_t dy) const {
    for (const int32_t back : kBackOffs) {
        // Each back-off gives up part of a negative move, never past zero: dx -30 tries -30, -29,
        // -28, -25, -20, -10, then 0, after which the loop ends.
        const int32_t bx = dx < 0 ? std::min(dx + back, 0) : 0;
        const int32_t by = dy < 0 ? std::min(dy + back, 0) : 0;
        KMOutline moved(outline);
        moved._Move(bx, by);
        if (m_check.IsClear(moved)) {
            outline = moved;
            return true;
        }
        if (bx == 0 && by == 0) break;
    }
    return false;
}

bool KMAImprovePass::SlideCopy(int index, int axis) {
    // The copy is taken out of the check so the slide and the clear test ignore its own outline.
    // Each failing path puts the start back.
    const KMOutline start = m_check.GetOutline(index);
    m_check.Remove(index);
    KMOutline moved(start);
    const int32_t d = Slide(moved, axis);
    // The move is rejected when the slide is under 100 µm, when no place along it is clear, or
    // when Settle fell back to the unmoved outline.
    if (d > -kLeastSlide || !Settle(moved, axis == 0 ? d : 0, axis == 1 ? d : 0) ||
        (moved.m_left == start.m_left && moved.m_top == start.m_top)) {
        m_check.Put(index, start);
        return false;
    }
    m_check.Put(index, moved);
    Touch(index);
    return true;
}

void KMAImprovePass::Compact() {
    // At most 20 rounds run, each sorted by left edge so the copies nearest the start move first.
    // A round that moves nothing ends the compaction.
    std::vector<int> order = m_movable;
    for (int round = 0; round < 20; ++round) {
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return m_check.GetOutline(a).m_left < m_check.GetOutline(b).m_left;
        });
        bool moved = false;
        for (const int index : order) {
            for (int k = 0; k < 4; ++k) {
                const bool left = SlideCopy(index, 0);
                const bool down = SlideCopy(index, 1);
                if (!left && !down) break;
                moved = true;
            }
        }
        if (!moved) break;
    }
}

bool KMAImprovePass::FindPlace(const KMOutline& outline, int64_t target, KMOutline& placed) {
    KMOutline origin(outline);
    // The outline is moved so its box starts at 0,0. An outline wider than the target can never
    // fit, so the search is skipped.
    origin._Move(-origin.m_left, -origin.m_top);
    if (origin.m_right > target) return false;
    Refresh();
    m_raster.Rasterise(origin);
    // The column limit keeps the right edge within the target: a target of 1000000 and a width of
    // 150000 allow cells up to 425. Each candidate is tested exactly, slid to contact, and
    // rejected if it then ends past the target.
    return m_raster.FindFit(
        static_cast<int>((target - origin.m_right) / KMACellGrid::kCellSize), false, [] { return false; },
        [&] {
            KMOutline at(origin);
            at._Move(m_raster.xCell * KMACellGrid::kCellSize, m_raster.yCell * KMACellGrid::kCellSize);
            if (!m_check.IsClear(at)) return false;
            for (int k = 0; k < 4; ++k) {
                const int32_t dx = Slide(at, 0);
                const bool left = dx != 0 && Settle(at, dx, 0);
                const int32_t dy = Slide(at, 1);
                const bool down = dy != 0 && Settle(at, 0, dy);
                if (!left && !down) break;
            }
            if (at.m_right > target) return false;
            placed = at;
            return true;
        });
}

bool KMAImprovePass::Insert(int index, int64_t target) {
    Copy& copy = m_copies[index];
    KMOutline placed;
    bool found = FindPlace(m_check.GetOutline(index), target, placed);
    // Only movable copies turn. The other orientation is searched against the first result's right
    // edge and is taken only when it ends strictly sooner. Its stored position does not matter,
    // since FindPlace moves it to the origin.
    if (m_turn && copy.group) {
        KMOutline turned;
        const KMOutline& other = copy.turned ? copy.start : copy.turnedStart;
        if (FindPlace(other, found ? placed.m_right : target, turned) &&
            (!found || turned.m_right < placed.m_right)) {
            placed = turned;
            copy.turned = !copy.turned;
            found = true;
        }
    }
    if (!found) return false;
    // The caller has already removed and unmarked the copy; only success puts it back in the check
    // and the raster.
    m_check.Put(index, placed);
    Mark(index);
    return true;
}

bool KMAImprovePass::Shorten(int64_t target) {
    std::vector<int> victims;
    // A copy past the target that belongs to a group of several cannot move, so the attempt fails
    // before anything is removed.
    for (size_t i = 0; i < m_copies.size(); ++i) {
        const KMOutline& outline = m_check.GetOutline(static_cast<int>(i));
        if (outline.m_right <= target) continue;
        if (!m_copies[i].group) return false;
        victims.push_back(static_cast<int>(i));
    }
    // Copies lying before the target go too, so the copies past it find
    // room where those lay: a few at random, or the whole tail from some
    // way back, laid again.
    if (std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
        const int64_t from = target - static_cast<int64_t>(target * std::uniform_real_distribution<double>(0, 0.15)(m_random));
        for (const int index : m_movable) {
            const KMOutline& outline = m_check.GetOutline(index);
            if (outline.m_right > from && outline.m_right <= target) victims.push_back(index);
        }
    } else {
        const int extra = std::uniform_int_distribution<int>(0, 3)(m_random);
        for (int k = 0; k < extra && !m_movable.empty(); ++k) {
            const int index = m_movable[std::uniform_int_distribution<size_t>(0, m_movable.size() - 1)(m_random)];
            // Extras come only from copies ending in the last quarter before the target, each at
            // most once, so fewer than extra may join.
            if (m_check.GetOutline(index).m_right < target * 3 / 4) continue;
            if (std::find(victims.begin(), victims.end(), index) == victims.end()) victims.push_back(index);
        }
    }
    if (std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
        std::shuffle(victims.begin(), victims.end(), m_random);
    } else {
        // Largest first: the hardest to place take the holes first.
        std::sort(victims.begin(), victims.end(), [this](int a, int b) {
            return m_check.GetOutline(a).m_area > m_check.GetOutline(b).m_area;
        });
    }
    // Stamps of copies moved since the last search go where they stand now,
    // before the victims leave the raster.
    Refresh();
    std::vector<KMOutline> saved;
    std::vector<char> turned;
    saved.reserve(victims.size());
    for (const int index : victims) {
        saved.push_back(m_check.GetOutline(index));
        turned.push_back(m_copies[index].turned);
        m_check.Remove(index);
        Unmark(index);
    }
    for (size_t i = 0; i < victims.size(); ++i) {
        if (Insert(victims[i], target)) continue;
        // Undone whole: the copies laid so far go back with the rest.
        for (size_t k = 0; k < i; ++k) {
            m_check.Remove(victims[k]);
            Unmark(victims[k]);
        }
        for (size_t k = 0; k < victims.size(); ++k) {
            m_check.Put(victims[k], saved[k]);
            m_copies[victims[k]].turned = turned[k];
            Mark(victims[k]);
        }
        return false;
    }
    return true;
}

bool KMAImprovePass::MoveForward() {
    if (m_movable.empty()) return false;
    std::vector<std::pair<int32_t, int>> ends;
    ends.reserve(m_movable.size());
    for (const int index : m_movable) ends.push_back({m_check.GetOutline(index).m_right, index});
    std::sort(ends.begin(), ends.end(), std::greater<>());
    // The pick is among the max(2, n/2) copies reaching furthest, clamped to n: with 10 movable
    // copies, it is one of the 5 furthest.
    const int last = std::max(2, static_cast<int>(ends.size()) / 2);
    const int pick = std::uniform_int_distribution<int>(0, std::min(last, static_cast<int>(ends.size())) - 1)(m_random);
    const int index = ends[pick].second;
    Refresh();
    const KMOutline saved = m_check.GetOutline(index);
    m_check.Remove(index);
    Unmark(index);
    // The copy must end at least 1 mm sooner; otherwise it returns to its saved place.
    if (Insert(index, saved.m_right - 1000)) return true;
    m_check.Put(index, saved);
    Mark(index);
    return false;
}

KMAImprovePass::Result KMAImprovePass::Run(const Settings& settings, KClock& clock) {
    const auto start = clock.Now();
    Result result;
    m_check.Clear();
    m_copies.clear();
    m_movable.clear();
    m_turn = settings.turn;
    Collect(settings.spacing, settings.turn);
    result.lengthBefore = UsedLength();
    const size_t count = m_copies.size();
    m_stamped.assign(count, KMOutline());
    m_marked.assign(count, 0);
    m_touched.assign(count, 0);
    m_moved.clear();
    // The grid gets one column more than the used length needs, and rows for the width: 1234567 µm
    // gives 617 + 1 = 618 columns.
    m_raster.GetGrid().Create(KMACellGrid::Cells(result.lengthBefore) + 1, KMACellGrid::Cells(m_width));
    m_firstColumn = 0;
    m_lastColumn = -1;
    for (size_t i = 0; i < count; ++i) Mark(static_cast<int>(i));
    // Seeding on each run makes the same bed and seed repeat the same choices, as far as the time
    // budget allows the same attempts.
    m_random.seed(settings.seed);
    Compact();
    const auto deadline =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(settings.seconds));
    std::uniform_real_distribution<double> fraction(0.001, 0.02);
    while (settings.attempts > 0 ? result.attempts < settings.attempts : clock.Now() < deadline) {
        const int64_t length = UsedLength();
        // Each attempt aims 0.1 to 2 percent shorter, and at least 1 mm shorter: 3000000 µm with
        // 0.01 targets 2970000.
        const int64_t target = length - std::max<int64_t>(1000, static_cast<int64_t>(length * fraction(m_random)));
        ++result.attempts;
        const bool forward = std::uniform_int_distribution<int>(0, 1)(m_random) == 0;
        // A coin picks the kind of attempt, and a target at or below zero is skipped. Every kept
        // attempt, forward moves included, is counted and followed by a compaction.
        if (forward ? !MoveForward() : target <= 0 || !Shorten(target)) continue;
        ++result.kept;
        Compact();
    }
    for (size_t i = 0; i < m_copies.size(); ++i) {
        const Copy& copy = m_copies[i];
        if (!copy.group) continue;
        // Rotated about the same centre used to build turnedStart, the group matches that outline.
        // Moving it by the gap between that start and the final outline then puts it where the
        // check holds it.
        if (copy.turned) {
            copy.group->_Rotate(copy.centreX, copy.centreY, kPi);
            copy.group->UpdateStateRotate(kPi);
        }
        const KMOutline& start = copy.turned ? copy.turnedStart : copy.start;
        const KMOutline& outline = m_check.GetOutline(static_cast<int>(i));
        copy.group->_Move(outline.m_left - start.m_left, outline.m_top - start.m_top);
        copy.group->_InitRect();
    }
    result.lengthAfter = UsedLength();
    return result;
}
