/*
 * Lays out a mid-spread on a piece outline from the picks E1, E2 and any number of slash points.
 * Prepare inserts them into a list built from the outline rule's parents, rotates that list so the
 * slashes lie strictly between the ends, and sorts the slashes by position. KSlashLayout::RegionOf
 * then assigns each list index to the arc before the first slash, a strip between two slashes, or
 * the arc after the last. CarrySlashRegions uses those regions to move each region's points and
 * then its curves with the region's own pair. AddSlashFeet adds, for each slash, a point ruled as
 * its foot on E1-E2.
 */
#include "drafttools/spread/kmidspreadtool.h"

#include <algorithm>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/spread/kspreadbuild.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"

namespace {

constexpr long kMidSpreadCursorKinds = 7;

// Whether i lies strictly inside the cyclic arc from `from` forwards to
// `to`, in a list of n entries.
bool InForwardArc(int from, int to, int i, int n) {
    if (n <= 0) {
        return false;
    }
    // Both differences are brought into 0..n-1 even when negative. Example: n=10, from=8, to=2
    // gives span 4, so i = 9, 0 and 1 are inside, while 8 and 2 are not.
    const int span = ((to - from) % n + n) % n;
    const int offset = ((i - from) % n + n) % n;
    return offset > 0 && offset < span;
}

// Whether i lies strictly inside the cyclic arc between a and s that does
// not hold b; the list length is taken as larger than every index.
bool InArcAvoiding(int a, int s, int b, int i) {
    // n is one past the largest of the four indices, so the wrap comes right after that index.
    // Example: a=2, s=7, b=4. b lies on the forward arc 2→7, so i is tested on the arc 7→2
    // instead.
    const int n = std::max({a, s, b, i}) + 1;
    return InForwardArc(a, s, b, n) ? InForwardArc(s, a, i, n) : InForwardArc(a, s, i, n);
}

}  // namespace

int KSlashLayout::RegionOf(int i) const {
    // Regions run from 0 to Cuts(): 0 on the start arc, Cuts() on the end arc, and k+1 for the
    // strip between slashes k and k+1. With no cuts, every index gets -1.
    const int n = Cuts();
    if (n == 0) {
        return -1;
    }
    // The start arc is tested first, so an index on both arcs counts as region 0.
    if (IsInStartArc(e1Index, e2Index, slashes.front().index, i)) {
        return 0;
    }
    if (IsInEndArc(e1Index, e2Index, slashes.back().index, i)) {
        return n;
    }
    // FindStripIndex ignores the end indices and relies on the slashes being sorted by index, as
    // SortSlashInfo leaves them.
    const int strip = FindStripIndex(slashes, e1Index, e2Index, i);
    return strip < 0 ? -1 : strip + 1;
}

int FindEdgeInfo(const std::vector<EdgeInfo>& edges, const KPoint* point) {
    // The search runs from the back, so the last edge naming the point wins. A null point never
    // matches.
    for (int k = static_cast<int>(edges.size()) - 1; k >= 0; --k) {
        const EdgeInfo& edge = edges[static_cast<size_t>(k)];
        if (point && (edge.leftSlash == point || edge.rightSlash == point)) {
            return k;
        }
    }
    return -1;
}

void CarrySlashRegions(KSpreadBuild& build, const KSlashLayout& layout,
                       const std::function<KCarryPair(int region)>& pairOf) {
    // One pair per region is computed up front, with pairOf called for regions 0 to Cuts().
    std::vector<KCarryPair> pairs;
    for (int r = 0; r <= layout.Cuts(); ++r) {
        pairs.push_back(pairOf(r));
    }
    // Every point is carried in a first pass over the working list, then every curve in a second.
    // Indices without a region (-1) are not moved.
    for (const bool points : {true, false}) {
        for (int i = 0; i < build.Working().GetSize(); ++i) {
            const int region = layout.RegionOf(i);
            if (region < 0) {
                continue;
            }
            const KCarryPair& pair = pairs[static_cast<size_t>(region)];
            if (points) {
                build.CarryPointAt(i, pair[0], pair[1], pair[2], pair[3]);
            } else {
                build.CarryCurveAt(i, pair[0], pair[1], pair[2], pair[3]);
            }
        }
    }
    // When InsertPoint returned 1 for an end, LinkCopyAt is called on the entry just before E1, or
    // just after E2.
    if (layout.e1Placed == 1) {
        build.LinkCopyAt(layout.e1Index - 1);
    }
    if (layout.e2Placed == 1) {
        build.LinkCopyAt(layout.e2Index + 1);
    }
}

void AddSlashFeet(KSpreadBuild& build, KSlashLayout& layout) {
    for (SlashInfo& cut : layout.slashes) {
        // The foot starts at the slash's own position, and its rule takes E1, E2 and the slash.
        // The build takes both and returns the point stored in cut.foot.
        auto foot = std::make_unique<KPoint>(cut.slash->x, cut.slash->y);
        auto rule = std::make_unique<KSourceVertFootPoint>(foot.get(), layout.e1, layout.e2,
                                                           cut.slash);
        cut.foot = build.AddPoint(std::move(foot), std::move(rule));
    }
}

// The start arc lies between E1 and the slash, on the side away from E2. The end arc lies between
// the slash and E2, on the side away from E1.
bool IsInStartArc(int a, int b, int s, int i) { return InArcAvoiding(a, s, b, i); }

bool IsInEndArc(int a, int b, int s, int i) { return InArcAvoiding(s, b, a, i); }

// Only indices strictly between two slashes belong to a strip; an index equal to a slash gives -1.
int FindStripIndex(const std::vector<SlashInfo>& slashes, int, int, int i) {
    for (size_t k = 0; k + 1 < slashes.size(); ++k) {
        if (slashes[k].index < i && i < slashes[k + 1].index) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Returns true at once when every slash lies strictly between the ends. Returns false when the
// slashes straddle the ends or sit on one. When all slashes lie outside, the list is rotated to
// start at the first point strictly between the ends. Example: ten entries, ends at 2 and 6, a
// slash at 8, a point at 3. After the rotation, the ends sit at 9 and 3 and the slash at 5,
// between them.
bool RotateToSlashArc(KOutlineList& list, const std::vector<SlashInfo>& slashes, int a, int b) {
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    const auto inner = [lo, hi](int i) { return lo < i && i < hi; };
    if (std::all_of(slashes.begin(), slashes.end(),
                    [&inner](const SlashInfo& s) { return inner(s.index); })) {
        return true;
    }
    if (std::any_of(slashes.begin(), slashes.end(), [&inner, lo, hi](const SlashInfo& s) {
            return inner(s.index) || s.index == lo || s.index == hi;
        })) {
        return false;  // on both sides, or on an end
    }
    std::vector<KObject*>& elements = list.Elements();
    for (int k = lo + 1; k < hi; ++k) {
        if (!KPoint::Cast(list.GetAt(k))) {
            continue;
        }
        // The rotated list starts at the chosen point and is closed by repeating it at the end.
        // RemoveAdjacentDuplicates drops any repeated neighbour the join creates.
        std::vector<KObject*> turned(elements.begin() + k, elements.end());
        turned.insert(turned.end(), elements.begin(), elements.begin() + k);
        turned.push_back(elements[static_cast<size_t>(k)]);
        RemoveAdjacentDuplicates(turned);
        elements = std::move(turned);
        return true;
    }
    return false;
}

int FindSlashInfo(const std::vector<SlashInfo>& slashes, const KPoint* point) {
    for (size_t k = 0; k < slashes.size(); ++k) {
        if (slashes[k].slash == point) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void SortSlashInfo(KSlashLayout& layout) {
    // Point, index and placement are swapped together, so E1 always has the lower index.
    // stable_sort then keeps slashes with equal indices in pick order.
    if (layout.e2Index < layout.e1Index) {
        std::swap(layout.e1, layout.e2);
        std::swap(layout.e1Index, layout.e2Index);
        std::swap(layout.e1Placed, layout.e2Placed);
    }
    std::stable_sort(layout.slashes.begin(), layout.slashes.end(),
                     [](const SlashInfo& x, const SlashInfo& y) { return x.index < y.index; });
}

KMidSpreadTool::KMidSpreadTool(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, kMidSpreadCursorKinds) {}

void KMidSpreadTool::OnLButtonDown(unsigned, KDevicePoint, KPoint world) { PickPoint(world); }

bool KMidSpreadTool::PrepareLengthSpread(KSlashLayout& layout, KData& first, KData& second) {
    if (!Prepare(layout)) {
        return false;
    }
    // Both values are recreated on each call and initialised from 10 and 20 before the dialog. The
    // result is false when Prepare is false or the dialog returns 0.
    first = KData("长度", kDataLength);
    second = KData("长度", kDataLength);
    first.InitValue(10, 1);
    second.InitValue(20, 1);
    return EditData(&first, &second) != 0;
}

void KMidSpreadTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || m_picks.IsEmpty()) {
        return;
    }
    // With fewer than four entries, the right click only abandons the picks, since Prepare needs
    // four.
    if (m_picks.Count() > 3) {
        AddToDocument();
    }
    Exit();
}

void KMidSpreadTool::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    const KPoint* first = KPoint::Cast(m_picks.At(0));
    const KPoint* second = KPoint::Cast(m_picks.At(1));
    KPreviewPen pen(dc, frame);
    dc->DrawLine(first->x, first->y, second->x, second->y, 0, 0);
    for (int i = 2; i < m_picks.Count(); ++i) {
        const KPoint* q = KPoint::Cast(m_picks.At(i));
        double fx = q->x;
        double fy = q->y;
        // Every entry after E1 and E2, the last one included, is drawn as a segment from its
        // mapped point on the line E1-E2 to itself.
        KMath::MapPoint(fx, fy, q->x, q->y, first->x, first->y, second->x, second->y);
        dc->DrawLine(fx, fy, q->x, q->y, 0, 2);
    }
}

bool KMidSpreadTool::Prepare(KSlashLayout& layout) const {
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece || m_picks.Count() < 4) {
        return false;
    }
    layout.piece = piece;
    layout.list = KOutlineList(ParentsOf(CleanOutlineRule(piece)));
    layout.e1 = KPoint::Cast(m_picks.At(0));
    layout.e2 = KPoint::Cast(m_picks.At(1));
    layout.slashes.clear();
    // The last entry is not read as a slash: with four entries there is one slash, at index 2.
    for (int i = 2; i + 1 < m_picks.Count(); ++i) {
        SlashInfo cut;
        cut.slash = KPoint::Cast(m_picks.At(i));
        layout.slashes.push_back(cut);
    }
    KOutlineList& list = layout.list;
    // Every point is inserted before any index is looked up, because each insertion can shift
    // later indices.
    layout.e1Placed = list.InsertPoint(layout.e1);
    layout.e2Placed = list.InsertPoint(layout.e2);
    bool placed = layout.e1Placed >= 0 && layout.e2Placed >= 0;
    for (SlashInfo& cut : layout.slashes) {
        cut.placed = list.InsertPoint(cut.slash);
        placed = placed && cut.placed >= 0;
    }
    const auto find = [&layout, &list]() {
        layout.e1Index = list.Find(layout.e1);
        layout.e2Index = list.Find(layout.e2);
        bool found = layout.e1Index >= 0 && layout.e2Index >= 0;
        for (SlashInfo& cut : layout.slashes) {
            cut.index = list.Find(cut.slash);
            found = found && cut.index >= 0;
        }
        return found;
    };
    // find runs again after the rotation because RotateToSlashArc reorders the list. A step that
    // returns false leaves layout partly filled.
    if (!placed || !find() ||
        !RotateToSlashArc(list, layout.slashes, layout.e1Index, layout.e2Index) || !find()) {
        return false;
    }
    SortSlashInfo(layout);
    return true;
}
