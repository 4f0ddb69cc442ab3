/*
 * Measures one group's first piece against every piece of the other placed groups on the selected
 * bed, and against the bed's borders. CollectNeighbours builds the neighbour list in three sort
 * orders. GetMaxOverlap and GetMinGap feed those lists to the bed's hit searches, and Smaller
 * chooses between the x and y figures. FormatFigure turns a length into rounded display text, and
 * that text decides whether a figure counts at all. The mark functions run these measures over
 * every group and set or clear each group's flag.
 */
#include "marker/tools/overlap/kmoverlapmeasures.h"

#include <cstdlib>

#include "marker/model/geometry/kmcoords.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kmaker.h"
#include "platform/text/knumbertext.h"

namespace {

// Both slide directions of an axis are passed together as the search flags.
constexpr int32_t kAlongX = KMBed::kSlideRight | KMBed::kSlideLeft;
constexpr int32_t kAlongY = KMBed::kSlideDown | KMBed::kSlideUp;
constexpr int kHitGrow = 1;
constexpr int kHitLimit = 100;
constexpr const char* kDefaultUnit = "毫米";

KMBed* SelectedBed(KMaker& maker) {
    KMLayer* layer = maker.GetLayer();
    return layer ? layer->GetSelBed() : nullptr;
}

const KMOutline* FirstOutline(const KMArrange* group) {
    return group && group->GetCount() > 0 ? &group->GetAt(0)->GetCoarseOutline() : nullptr;
}

// The pieces of every placed group but the measured one, in the three
// orders the searches take: by area, by left edge, by top edge.
struct Neighbours {
    KMBed::Pieces byArea;
    KMBed::Pieces byLeft;
    KMBed::Pieces byTop;
};

Neighbours CollectNeighbours(const KMBed& bed, const KMArrange* group) {
    Neighbours n;
    for (const auto& placed : bed.GetArrange()) {
        // Skipping the measured group by address keeps its own pieces out of the neighbours.
        if (placed.get() == group) continue;
        for (int i = 0; i < placed->GetCount(); ++i) n.byArea.push_back(placed->GetAt(i));
    }
    // The copies are taken before sorting, so all three lists hold the same pieces, each in its
    // own order.
    n.byLeft = n.byArea;
    n.byTop = n.byArea;
    KMMarkEnding::SortMarkEnding(n.byArea, 0);
    KMMarkEnding::SortMarkEnding(n.byLeft, 1);
    KMMarkEnding::SortMarkEnding(n.byTop, 2);
    return n;
}

// Of an x and a y figure, each found or not: the one found, or the smaller
// magnitude (y on a tie); false when neither was found.
bool Smaller(bool foundX, int32_t x, bool foundY, int32_t y, int32_t& out) {
    if (!foundX && !foundY) return false;
    if (!foundY) {
        out = x;
    } else if (!foundX) {
        out = y;
    } else {
        out = std::abs(x) < std::abs(y) ? x : y;
    }
    return true;
}

}  // namespace

int32_t GetMaxOverlap(KMaker& maker, const KMArrange* group, std::vector<KMMarkEnding*>& pieces) {
    pieces.clear();
    KMBed* bed = SelectedBed(maker);
    const KMOutline* outline = FirstOutline(group);
    if (!bed || !outline) return 0;
    const Neighbours n = CollectNeighbours(*bed, group);
    KMBed::Pieces hits;
    // Only the area-sorted list is searched here; the left and top orders serve GetMinGap.
    bed->HitOutline(hits, n.byArea, outline, 0, 0, kHitGrow, kHitLimit);
    int32_t result = 0;
    bool first = true;
    for (KMMarkEnding* hit : hits) {
        const KMBed::Pieces one{hit};
        KMOutline* nearX = nullptr;
        KMOutline* nearY = nullptr;
        int32_t flagsX = kAlongX, flagsY = kAlongY;
        const int32_t x = bed->HitDistanceXY(&nearX, one, outline, 0, 0, flagsX);
        const int32_t y = bed->HitDistanceXY(&nearY, one, outline, 0, 0, flagsY);
        const KMOutline* own = &hit->GetCoarseOutline();
        int32_t depth = 0;
        // A direction counts only when its nearest outline is the hit piece itself, and a piece
        // with neither adds nothing. For example, x = -300 and y = 120 give a depth of 120.
        if (!Smaller(nearX == own, x, nearY == own, y, depth)) continue;
        // The first counted depth is always taken; later ones only with a strictly larger
        // magnitude, so ties keep the earlier.
        if (first || std::abs(depth) > std::abs(result)) result = depth;
        first = false;
    }
    // Every hit is handed back, including pieces that contributed no depth.
    pieces = hits;
    return result;
}

int32_t GetMinGap(KMaker& maker, const KMArrange* group) {
    KMBed* bed = SelectedBed(maker);
    const KMOutline* outline = FirstOutline(group);
    if (!bed || !outline) return 0;
    const Neighbours n = CollectNeighbours(*bed, group);
    KMOutline* nearX = nullptr;
    KMOutline* nearY = nullptr;
    int32_t flagsX = kAlongX, flagsY = kAlongY;
    const int32_t x = bed->HitConstDistanceXY(&nearX, n.byLeft, outline, 0, 0, flagsX);
    const int32_t y = bed->HitConstDistanceXY(&nearY, n.byTop, outline, 0, 0, flagsY);
    int32_t gap = 0;
    // Without a neighbour in either direction the answer is -1; otherwise the magnitude, e.g. x =
    // -2500 and y = 4000 give 2500.
    if (!Smaller(nearX != nullptr, x, nearY != nullptr, y, gap)) return -1;
    return std::abs(gap);
}

bool GetPieceBorderDistance(KMaker& maker, int32_t& left, int32_t& top, int32_t& bottom,
                            const KMMarkEnding* piece) {
    KMBed* bed = SelectedBed(maker);
    if (!bed || !piece) return false;
    // The borders in model units: the bed's length and width without the
    // fabric shrinkage for the moment of measuring.
    const KMaterial fabric = bed->GetMaterial();
    const KMBedInfo info = bed->GetBedInfo();
    double rx = 0, ry = 0;
    fabric.GetMatRatio(rx, ry);
    // Only when the fabric has a ratio are the bed's length and width temporarily replaced by
    // unshrunk values, so HitDistanceBoder measures in the pieces' coordinates; both are restored
    // from the copies below.
    if (rx != 0 || ry != 0) {
        double fx = 0, fy = 0;
        GetShrinkFactor(fx, fy, rx, ry);
        double length = info.GetLength(), width = fabric.GetMatWidth();
        RemoveShrink(length, width, 0, 0, fx, fy);
        bed->GetBedInfo().SetLength(length);
        bed->GetMaterial().SetMatWidth(width);
    }
    const KMOutline* outline = &piece->GetCoarseOutline();
    int32_t flags = KMBed::kBorderLeft;
    left = bed->HitDistanceBoder(outline, 0, 0, flags);
    flags = KMBed::kBorderTop;
    top = bed->HitDistanceBoder(outline, 0, 0, flags);
    flags = KMBed::kBorderBottom;
    bottom = bed->HitDistanceBoder(outline, 0, 0, flags);
    bed->GetMaterial() = fabric;
    bed->GetBedInfo() = info;
    return true;
}

bool GetBorderDistance(KMaker& maker, int32_t& left, int32_t& top, int32_t& bottom,
                       const KMArrange* group) {
    // For an empty group the outputs stay untouched and the answer only tells whether a bed
    // exists.
    if (!group || group->GetCount() == 0) return SelectedBed(maker) != nullptr;
    return GetPieceBorderDistance(maker, left, top, bottom, group->GetAt(0));
}

bool MarkOverlapGroups(KMaker& maker) {
    KMBed* bed = SelectedBed(maker);
    if (!bed) return false;
    for (const auto& group : bed->GetArrange()) group->m_overlapMark = 0;
    bool any = false;
    std::vector<KMMarkEnding*> pieces;
    std::string figure;
    for (const auto& group : bed->GetArrange()) {
        // A group is marked only when its overlap shows as non-zero at three decimals, so an
        // overlap rounding to 0.000 in the display unit leaves it unmarked; the text itself is
        // discarded.
        if (FormatFigure(maker, GetMaxOverlap(maker, group.get(), pieces), figure)) {
            group->m_overlapMark = 1;
            any = true;
        }
    }
    return any;
}

bool MarkOutOfBorderGroups(KMaker& maker) {
    KMBed* bed = SelectedBed(maker);
    if (!bed) return false;
    for (const auto& group : bed->GetArrange()) group->m_outOfBorderMark = 0;
    bool any = false;
    for (const auto& group : bed->GetArrange()) {
        int32_t left = 0, top = 0, bottom = 0;
        GetBorderDistance(maker, left, top, bottom, group.get());
        if (left > 0 || top > 0 || bottom < 0) {
            group->m_outOfBorderMark = 1;
            any = true;
        }
    }
    return any;
}

bool FormatFigure(KMaker& maker, int32_t value, std::string& text) {
    // The sign is dropped before scaling, so overlaps and excesses of either sign print as
    // positive figures.
    double mm = std::abs(static_cast<double>(value)) * kmcoords::kMillimetresPerUnit;
    if (const KLenUnit* unit = maker.GetLenUnitTable()->GetCurrLenUnit()) mm = unit->ConvertOut(mm);
    text = KNumberText::FormatFixed(mm, 3);
    // The zero test reads the printed text, not the raw value: 0.0004 in the display unit prints
    // as 0.000 and counts as zero.
    return KNumberText::ParseDouble(text) != 0;
}

std::string FigureUnit(KMaker& maker) {
    const KLenUnit* unit = maker.GetLenUnitTable()->GetCurrLenUnit();
    return unit ? unit->GetUintName() : kDefaultUnit;
}

std::string FigureLine(KMaker& maker, const char* label, int32_t value) {
    std::string figure;
    if (!FormatFigure(maker, value, figure)) return {};
    return std::string(label) + ": " + figure + " " + FigureUnit(maker);
}
