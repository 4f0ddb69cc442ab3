/*
 * Spreads the current piece along pairs of cut ends and makes a new piece from the result. The
 * ends are placed into a KOutlineList built from the piece's outline rule, and the list is turned
 * to begin in the part that stays. StripOf then numbers each element by the cut whose opening
 * carries it. The first cut's two openings are asked before any edit starts; each later cut is
 * carried by the cut before it and takes copies of those values. A KSpreadBuild carries each
 * strip, splices in the opened ends and finishes the piece, adding pleats and notches when asked.
 */
#include "drafttools/spread/kpiecespread.h"

#include <algorithm>
#include <string>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/spread/kspreadbuild.h"
#include "pattern/model/kpattern.h"

namespace {

// The default opening of a piece spread, millimetres.
constexpr double kOpening = 50;

// Every end is inserted before any index is looked up, because each insertion can shift the
// indexes already found. With place false only the indexes are refreshed, and the placed results
// of the earlier call are still checked. A negative result from either step fails the whole set.
bool PlaceAndFind(KOutlineList& list, std::vector<CutLineInfo>& lines, bool place) {
    for (CutLineInfo& line : lines) {
        if (place) {
            line.placed0 = list.InsertPoint(line.p0);
            line.placed1 = list.InsertPoint(line.p1);
        }
    }
    for (CutLineInfo& line : lines) {
        line.index0 = list.Find(line.p0);
        line.index1 = list.Find(line.p1);
        if (line.placed0 < 0 || line.placed1 < 0 || line.index0 < 0 || line.index1 < 0) {
            return false;
        }
    }
    return true;
}

bool IsCutEnd(const std::vector<CutLineInfo>& lines, const KObject* element) {
    return std::any_of(lines.begin(), lines.end(), [element](const CutLineInfo& line) {
        return line.p0 == element || line.p1 == element;
    });
}

// The list turned to begin at the first corner point of the fixed run that
// is no cut end: the run strictly between the first cut's ends when
// `innerMoves` is false, else the run round the list's end.
bool RotateToFixedPoint(KOutlineList& list, const std::vector<CutLineInfo>& lines,
                        bool innerMoves) {
    const int lo = std::min(lines[0].index0, lines[0].index1);
    const int hi = std::max(lines[0].index0, lines[0].index1);
    std::vector<KObject*>& elements = list.Elements();
    // The last element is never chosen as the start. A point is skipped when it lies in the moving
    // run, is one of the first cut's ends, or is an end of any cut.
    for (int i = 0; i + 1 < list.GetSize(); ++i) {
        const bool inner = lo < i && i < hi;
        KObject* element = list.GetAt(i);
        if (inner == innerMoves || i == lo || i == hi || !KPoint::Cast(element) ||
            IsCutEnd(lines, element)) {
            continue;
        }
        // Element i heads the turned list and is repeated at its end. For elements A B C D A and i
        // = 2, the result C D A A B C loses its adjacent repeat and becomes C D A B C.
        std::vector<KObject*> turned(elements.begin() + i, elements.end());
        turned.insert(turned.end(), elements.begin(), elements.begin() + i + 1);
        RemoveAdjacentDuplicates(turned);
        elements = std::move(turned);
        return true;
    }
    return false;
}

// The strip of element i once the list begins in the fixed part: k when it
// lies between cut k and cut k + 1 on either side, the last strip between
// the two ends of the last cut; -1 in the fixed part or on a cut end.
int StripOf(const std::vector<CutLineInfo>& lines, int i) {
    const int n = static_cast<int>(lines.size());
    // Cuts are taken as nested, each inside the index range of the one before. With cut 0 at 2 and
    // 20 and cut 1 at 5 and 17: i = 3 and i = 18 give 0, i = 10 falls through to the last cut and
    // gives 1, and i = 1 gives -1.
    for (int k = 0; k < n; ++k) {
        const int lo = std::min(lines[k].index0, lines[k].index1);
        const int hi = std::max(lines[k].index0, lines[k].index1);
        if (k + 1 == n) {
            return lo < i && i < hi ? k : -1;
        }
        const int nextLo = std::min(lines[k + 1].index0, lines[k + 1].index1);
        const int nextHi = std::max(lines[k + 1].index0, lines[k + 1].index1);
        if ((lo < i && i < nextLo) || (nextHi < i && i < hi)) {
            return k;
        }
    }
    return -1;
}

}  // namespace

int SpreadPieceByCuts(KBaseTool& tool, const std::vector<KPoint*>& ends, KPoint* last,
                      const KPieceSpreadKind& kind, KSpreadDivision* division) {
    KPattern* current = CurrentPieceWithOutline();
    // The halving below drops an odd trailing end.
    if (!current || ends.size() < 2 || !last) {
        return 0;
    }
    std::vector<CutLineInfo> lines(ends.size() / 2);
    for (size_t k = 0; k < lines.size(); ++k) {
        lines[k].p0 = ends[2 * k];
        lines[k].p1 = ends[2 * k + 1];
    }
    const bool single = lines.size() == 1;
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    if (!PlaceAndFind(list, lines, true)) {
        return 0;
    }
    CutLineInfo& first = lines.front();
    // The side of the first cut's line that a third point lies on: `last` with one cut, the second
    // cut's first end with several. Its sign also sets the sign of the default openings.
    const int d = single ? KMath::Direct(first.p0->x, first.p0->y, first.p1->x, first.p1->y,
                                         last->x, last->y)
                         : KMath::Direct(first.p0->x, first.p0->y, first.p1->x, first.p1->y,
                                         lines[1].p0->x, lines[1].p0->y);
    bool innerMoves = false;
    if (single) {
        // With one cut, the run between its ends moves when `last` lies on the side that matches
        // the cut's direction in the list. With several cuts, that run moves when the second cut
        // starts inside it.
        const bool below = first.index1 < first.index0;
        innerMoves = (below && d < 0) || (!below && d >= 0);
    } else {
        const int lo = std::min(first.index0, first.index1);
        const int hi = std::max(first.index0, first.index1);
        innerMoves = lo < lines[1].index0 && lines[1].index0 < hi;
    }
    // Turning the list changes every index, so the ends are found again without being placed a
    // second time.
    if (!RotateToFixedPoint(list, lines, innerMoves) || !PlaceAndFind(list, lines, false)) {
        return 0;
    }

    // The first cut's openings asked before anything is made.
    auto value0 = std::make_unique<KData>("长度", kDataLength);
    auto value1 = std::make_unique<KData>("长度", kDataLength);
    value0->InitValue(d < 0 ? kOpening : -kOpening, 1);
    value1->InitValue(d < 0 ? kOpening : -kOpening, 1);
    // Cancelling here returns before the KToolEdit exists, so the document is unchanged.
    if (!tool.EditData(value0.get(), value1.get())) {
        return 0;
    }
    KToolEdit edit(tool);
    KSpreadBuild build(single ? kind.singleName : kind.multiName, current, list);
    // Division points, each with the rule at the same index, and the division values move into the
    // new piece. The caller's division is then reset to empty.
    if (division) {
        for (auto& value : division->values) {
            build.AddValue(std::move(value));
        }
        for (size_t i = 0; i < division->points.size(); ++i) {
            build.AddPoint(std::move(division->points[i]), std::move(division->rules[i]));
        }
        *division = KSpreadDivision();
    }
    first.value0 = build.AddValue(std::move(value0));
    first.value1 = build.AddValue(std::move(value1));
    first.m0 = build.SectorPoint(first.p0, first.p1, first.p0, first.value0, first.value1);
    first.m1 = build.SectorPoint(first.p0, first.p1, first.p1, first.value0, first.value1);
    for (size_t k = 1; k < lines.size(); ++k) {
        CutLineInfo& line = lines[k];
        const CutLineInfo& before = lines[k - 1];
        // A later cut's ends are first carried by the previous cut's opening. Its own opening
        // therefore starts where the earlier strips put it, and the spreads add up.
        line.c0 = build.LikePoint(line.p0, before.p0, before.p1, before.m0, before.m1);
        line.c1 = build.LikePoint(line.p1, before.p0, before.p1, before.m0, before.m1);
        line.value0 = build.AddValue(std::make_unique<KData>(*first.value0));
        line.value1 = build.AddValue(std::make_unique<KData>(*first.value1));
        line.m0 = build.SectorPoint(line.c0, line.c1, line.c0, line.value0, line.value1);
        line.m1 = build.SectorPoint(line.c0, line.c1, line.c1, line.value0, line.value1);
    }

    // Each strip moves with the cut before it.
    KOutlineList& working = build.Working();
    // Two passes over the working list carry every point of every strip before any curve. Each
    // strip goes from its cut's original ends onto that cut's opened ends m0 and m1, which already
    // include the earlier cuts' movement.
    for (const bool points : {true, false}) {
        for (int i = 0; i < working.GetSize(); ++i) {
            const int k = StripOf(lines, i);
            if (k < 0) {
                continue;
            }
            const CutLineInfo& line = lines[static_cast<size_t>(k)];
            if (points) {
                build.CarryPointAt(i, line.p0, line.p1, line.m0, line.m1);
            } else {
                build.CarryCurveAt(i, line.p0, line.p1, line.m0, line.m1);
            }
        }
    }
    const bool p0First = first.index0 < first.index1;
    // After the turn, the moving part lies between the first cut's indexes. The neighbour just
    // outside that range, before the earlier end or after the later one, is therefore on the fixed
    // side. When InsertPoint returned 1 for an end, that neighbour becomes a linked copy.
    if (first.placed0 == 1) {
        build.LinkCopyAt(p0First ? first.index0 - 1 : first.index0 + 1);
    }
    if (first.placed1 == 1) {
        build.LinkCopyAt(p0First ? first.index1 + 1 : first.index1 - 1);
    }

    // Every cut end reads its unmoved and its moved place, the moved one on
    // the moving strip's side.
    for (int i = build.Reference().GetSize() - 1; i >= 0; --i) {
        // The walk runs backwards over the reference list, which still holds each original end. An
        // insertion at i or i + 1 therefore never shifts an index that is yet to be visited.
        const KObject* element = build.Reference().GetAt(i);
        for (const CutLineInfo& line : lines) {
            const bool atP0 = element == line.p0;
            if (!atP0 && element != line.p1) {
                continue;
            }
            // The unmoved place is the carried end for later cuts and the original end for the
            // first cut.
            KPoint* unmoved = atP0 ? (line.c0 ? line.c0 : line.p0) : (line.c1 ? line.c1 : line.p1);
            KPoint* moved = atP0 ? line.m0 : line.m1;
            build.ReplaceAt(i, unmoved);
            // The moved end goes after whichever end comes first in the list and before the later
            // one, so it sits inside the moving run.
            build.InsertAt(atP0 == p0First ? i + 1 : i, moved);
        }
    }
    if (!single) {
        for (const CutLineInfo& line : lines) {
            build.Line(line.c0 ? line.c0 : line.p0, line.c1 ? line.c1 : line.p1);
            build.Line(line.m0, line.m1);
        }
    }
    KPattern* made = build.Finish();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);

    if (made && AskSpreadPleats()) {
        for (size_t k = 0; k < lines.size(); ++k) {
            const CutLineInfo& line = lines[k];
            KPoint* e0 = line.c0 ? line.c0 : line.p0;
            KPoint* e1 = line.c1 ? line.c1 : line.p1;
            // Pleat kind is 0 with one cut; with several, the first cut takes firstPleat and later
            // cuts take laterPleat. The same four points, the opened edge and then the closed edge
            // reversed, serve both as pleat elements and as notch points.
            const int pleat = single ? 0 : k == 0 ? kind.firstPleat : kind.laterPleat;
            AddSpreadPleat(made, pleat, {line.m0, line.m1, e1, e0}, {line.m0, line.m1, e1, e0});
        }
        tool.Refresh(1);
    }
    return 1;
}
