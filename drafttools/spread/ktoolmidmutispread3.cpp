/*
 * Builds the symmetric spread by length. After PrepareLengthSpread and the feet, it lays out
 * regions 0 to n between the cuts and shifts the middle along the normal of E1-E2. The openings
 * are then built outward from the middle: towards E2 with the entered lengths and towards E1 with
 * sign-reversed copies, each region carrying its far edge. E1 and E2 move with the end regions.
 * The outline is then split at both ends and at each cut, and the opening lines are drawn.
 */
#include "drafttools/spread/ktoolmidmutispread3.h"

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/spread/kspreadbuild.h"
#include "pattern/model/kpattern.h"
#include "rules/perpendicular/ksourcevertpoint.h"
#include "rules/rotate/ksourcehalfsectorpoint.h"

namespace {

// The lengths a cut opens by, copies of the entered pair; sign-reversed for
// the mirror sense.
struct CutLengths {
    KData* atFoot = nullptr;
    KData* atSlash = nullptr;
};

// Adds copies of the entered pair to the build. With reversed set, each copy's sign is flipped so
// the E1 side opens in the mirror sense; the originals are untouched.
CutLengths CopyLengths(KSpreadBuild& build, const KData& first, const KData& second,
                       bool reversed) {
    auto atFoot = std::make_unique<KData>(first);
    auto atSlash = std::make_unique<KData>(second);
    if (reversed) {
        atFoot->SetSign(-atFoot->GetSign());
        atSlash->SetSign(-atSlash->GetSign());
    }
    return {build.AddValue(std::move(atFoot)), build.AddValue(std::move(atSlash))};
}

// Makes a point starting at w and driven by the half-sector rule on cut a-b with the two lengths.
// The middle cut uses factor -1 for the region before it and 1 for the one after.
KPoint* HalfSectorPoint(KSpreadBuild& build, KPoint* a, KPoint* b, KPoint* w, CutLengths lengths,
                        int factor) {
    auto made = std::make_unique<KPoint>(w->x, w->y);
    auto rule = std::make_unique<KSourceHalfSectorPoint>(made.get(), a, b, w, lengths.atFoot,
                                                         lengths.atSlash, factor);
    return build.AddPoint(std::move(made), std::move(rule));
}

}  // namespace

int KToolMidMutiSpread3::AddToDocument() {
    KSlashLayout layout;
    KData first;
    KData second;
    if (!PrepareLengthSpread(layout, first, second)) {
        return 0;
    }
    KToolEdit edit(*this);
    KSpreadBuild build(kPieceName, layout.piece, layout.list);
    AddSlashFeet(build, layout);
    const int n = layout.Cuts();
    KPoint* e1 = layout.e1;
    KPoint* e2 = layout.e2;
    const std::vector<SlashInfo>& cuts = layout.slashes;

    // Region r lies between cut r (its left) and cut r + 1 (its right).
    std::vector<EdgeInfo> regions(static_cast<size_t>(n + 1));
    for (int r = 0; r <= n; ++r) {
        EdgeInfo& region = regions[static_cast<size_t>(r)];
        if (r >= 1) {
            region.leftFoot = cuts[r - 1].foot;
            region.leftSlash = cuts[r - 1].slash;
            region.leftIndex = cuts[r - 1].index;
        }
        if (r < n) {
            region.rightFoot = cuts[r].foot;
            region.rightSlash = cuts[r].slash;
            region.rightIndex = cuts[r].index;
        }
    }

    // The middle shifted along the normal of the middle line; making the
    // rules must not change the shift.
    KData* shift = build.AddValue("长度", kDataLength, -20);
    // kept holds the shift before the rules are made, and assigning it back afterwards undoes any
    // change made while they were built.
    const KData kept = *shift;
    std::vector<std::pair<std::unique_ptr<KPoint>, std::unique_ptr<KSource>>> moved;
    // shifted only queues each point and its rule in moved; they enter the build after the shift
    // value is restored.
    const auto shifted = [&](KPoint* point) {
        auto made = std::make_unique<KPoint>(point->x, point->y);
        auto rule = std::make_unique<KSourceVertPoint>(made.get(), e1, e2, point, shift);
        KPoint* result = made.get();
        moved.emplace_back(std::move(made), std::move(rule));
        return result;
    };
    int leftmost = 0;   // the E1 side begins below this region
    int rightmost = 0;  // the E2 side begins above this region
    // Odd count: the middle cut c is shifted and opened halfway to each side (n = 3 gives c = 2,
    // so cuts[1], regions 1 and 2). Region c - 1 gets its right edge and region c its left edge,
    // and the two walks start there.
    if (n % 2 == 1) {
        const int c = (n + 1) / 2;  // the middle cut, 1-based
        KPoint* foot = shifted(cuts[c - 1].foot);
        KPoint* slash = shifted(cuts[c - 1].slash);
        *shift = kept;
        for (auto& [point, rule] : moved) {
            build.AddPoint(std::move(point), std::move(rule));
        }
        const CutLengths lengths = CopyLengths(build, first, second, false);
        EdgeInfo& before = regions[static_cast<size_t>(c - 1)];
        EdgeInfo& after = regions[static_cast<size_t>(c)];
        before.rightFootTo = HalfSectorPoint(build, foot, slash, foot, lengths, -1);
        before.rightSlashTo = HalfSectorPoint(build, foot, slash, slash, lengths, -1);
        after.leftFootTo = HalfSectorPoint(build, foot, slash, foot, lengths, 1);
        after.leftSlashTo = HalfSectorPoint(build, foot, slash, slash, lengths, 1);
        leftmost = c - 1;
        rightmost = c;
    } else {
        const int m = n / 2;
        EdgeInfo& middle = regions[static_cast<size_t>(m)];
        middle.leftFootTo = shifted(middle.leftFoot);
        middle.leftSlashTo = shifted(middle.leftSlash);
        middle.rightFootTo = shifted(middle.rightFoot);
        middle.rightSlashTo = shifted(middle.rightSlash);
        *shift = kept;
        for (auto& [point, rule] : moved) {
            build.AddPoint(std::move(point), std::move(rule));
        }
        leftmost = m;
        rightmost = m;
    }

    // Outwards: each region's near edge is its neighbour's carried cut
    // opened by the lengths; an inner region carries its far edge with it.
    const auto carryRight = [&](EdgeInfo& region) {
        region.rightFootTo = build.LikePoint(region.rightFoot, region.leftFoot, region.leftSlash,
                                             region.leftFootTo, region.leftSlashTo);
        region.rightSlashTo = build.LikePoint(region.rightSlash, region.leftFoot,
                                              region.leftSlash, region.leftFootTo,
                                              region.leftSlashTo);
    };
    const auto carryLeft = [&](EdgeInfo& region) {
        region.leftFootTo = build.LikePoint(region.leftFoot, region.rightFoot, region.rightSlash,
                                            region.rightFootTo, region.rightSlashTo);
        region.leftSlashTo = build.LikePoint(region.leftSlash, region.rightFoot,
                                             region.rightSlash, region.rightFootTo,
                                             region.rightSlashTo);
    };
    // Towards E2: every region past the starting one opens its left edge from the inner
    // neighbour's right edge. Its right edge is then carried, unless it is already set or the
    // region is region n.
    for (int r = rightmost; r <= n; ++r) {
        EdgeInfo& region = regions[static_cast<size_t>(r)];
        if (r > rightmost) {
            const EdgeInfo& inner = regions[static_cast<size_t>(r - 1)];
            const CutLengths lengths = CopyLengths(build, first, second, false);
            KPoint* a = inner.rightFootTo;
            KPoint* b = inner.rightSlashTo;
            region.leftFootTo = build.SectorPoint(a, b, a, lengths.atFoot, lengths.atSlash);
            region.leftSlashTo = build.SectorPoint(a, b, b, lengths.atFoot, lengths.atSlash);
        }
        if (r < n && !region.rightFootTo) {
            carryRight(region);
        }
    }
    // Towards E1 with reversed lengths: the starting region is not opened again, and a left edge
    // is carried only when the middle step left it unset.
    for (int r = leftmost; r >= 0; --r) {
        EdgeInfo& region = regions[static_cast<size_t>(r)];
        if (r < leftmost) {
            const EdgeInfo& inner = regions[static_cast<size_t>(r + 1)];
            const CutLengths lengths = CopyLengths(build, first, second, true);
            KPoint* a = inner.leftFootTo;
            KPoint* b = inner.leftSlashTo;
            region.rightFootTo = build.SectorPoint(a, b, a, lengths.atFoot, lengths.atSlash);
            region.rightSlashTo = build.SectorPoint(a, b, b, lengths.atFoot, lengths.atSlash);
        }
        if (r > 0 && !region.leftFootTo) {
            carryLeft(region);
        }
    }
    const EdgeInfo& start = regions.front();
    const EdgeInfo& end = regions.back();
    // E1 and E2 move rigidly with regions 0 and n.
    KPoint* e1To = build.LikePoint(e1, start.rightFoot, start.rightSlash, start.rightFootTo,
                                   start.rightSlashTo);
    KPoint* e2To =
        build.LikePoint(e2, end.leftFoot, end.leftSlash, end.leftFootTo, end.leftSlashTo);

    // Region 0 is carried by its right edge because it has no left cut; every other region is
    // carried by its left edge.
    CarrySlashRegions(build, layout, [&](int r) -> KCarryPair {
        const EdgeInfo& region = regions[static_cast<size_t>(r)];
        if (r == 0) {
            return {region.rightFoot, region.rightSlash, region.rightFootTo, region.rightSlashTo};
        }
        return {region.leftFoot, region.leftSlash, region.leftFootTo, region.leftSlashTo};
    });

    // The outline opens at both ends and at every cut (E1 where it bounds
    // the start region, which may be the list's first entry).
    for (int i = build.Reference().GetSize() - 1; i >= 0; --i) {
        KPoint* element = KPoint::Cast(build.Reference().GetAt(i));
        if (!element) {
            continue;
        }
        if (element == e2) {
            build.InsertAt(i, e2To);
        } else if (element == e1 && i == layout.e1Index) {
            build.InsertAt(i + 1, e1To);
        } else if (const int s = FindSlashInfo(cuts, element); s >= 0) {
            // Slash s gives way to region s's right side and region s + 1's left side. Both are
            // inserted after it before the original is removed, so the lower indices stay valid.
            build.InsertAt(i + 1, regions[static_cast<size_t>(s)].rightSlashTo);
            build.InsertAt(i + 2, regions[static_cast<size_t>(s + 1)].leftSlashTo);
            build.RemoveAt(i);
        }
    }

    // The lines drawn are the two moved ends to their regions, the edges of every region, and each
    // inner region's middle-line side.
    build.Line(e1To, start.rightFootTo);
    build.Line(e2To, end.leftFootTo);
    build.Line(start.rightFootTo, start.rightSlashTo);
    for (int r = 1; r < n; ++r) {
        const EdgeInfo& region = regions[static_cast<size_t>(r)];
        build.Line(region.leftFootTo, region.leftSlashTo);
        build.Line(region.rightFootTo, region.rightSlashTo);
        build.Line(region.leftFootTo, region.rightFootTo);
    }
    build.Line(end.leftFootTo, end.leftSlashTo);
    build.Finish();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
