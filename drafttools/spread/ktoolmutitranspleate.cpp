/*
 * Runs the multi-dart transfer tool on the shared pick list. Presses collect the apex, L1, L2 and
 * further points, and the preview hatches the first triangle and draws rays to the rest. A right
 * press with enough picks builds the piece. AddToDocument inserts the picks into the outline,
 * turns it to start at L2, sorts the records by the turn sense, and asks for a total to split over
 * the moving steps. It then carries each outline section, splits the outline at the records and
 * trims it beside L1.
 */
#include "drafttools/spread/ktoolmutitranspleate.h"

#include <algorithm>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "drafttools/spread/kspreadbuild.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "rules/rotate/ksourceanglepartpoint.h"

namespace {

constexpr long kMultiTransPleatCursorKinds = 1;
// The hatch angle of the dart preview, radians.
constexpr double kHatchAngle = 0.785398163395;

// Repeating a closes the polygon, so four coordinates are passed, and the edges are drawn over the
// hatch.
void FillTriangle(KDC* dc, const KPoint& a, const KPoint& b, const KPoint& c) {
    const double xs[] = {a.x, b.x, c.x, a.x};
    const double ys[] = {a.y, b.y, c.y, a.y};
    dc->FillPolygon(xs, ys, 4, kHatchAngle, nullptr);
    dc->DrawLine(a.x, a.y, b.x, b.y, 0, 0);
    dc->DrawLine(b.x, b.y, c.x, c.y, 0, 0);
    dc->DrawLine(c.x, c.y, a.x, a.y, 0, 0);
}

}  // namespace

// Makes the outline start and end at point: the tail from at, then the head up to and including
// at, so [A,B,C,D] turned at C gives [C,D,A,B,C] before adjacent duplicates merge. When the point
// is absent it returns 0 and the list is unchanged.
int RotateOutlineToPoint(KOutlineList& list, KPoint* point) {
    const int at = list.Find(point);
    if (at < 0) {
        return 0;
    }
    std::vector<KObject*>& elements = list.Elements();
    std::vector<KObject*> turned(elements.begin() + at, elements.end());
    turned.insert(turned.end(), elements.begin(), elements.begin() + at + 1);
    RemoveAdjacentDuplicates(turned);
    elements = std::move(turned);
    return 1;
}

// Scans from the second-to-last record down to the first and takes the first one lying before
// index (direction <= 0) or after it (direction > 0). The last record is never chosen. Returns 1
// and its position, or 0 and -1.
int KToolMutiTransPleate::IsOnSegmTrans(int& out, const std::vector<TaransInfo>& records,
                                        int index, int direction) {
    for (int i = static_cast<int>(records.size()) - 2; i >= 0; --i) {
        const int at = records[static_cast<size_t>(i)].index;
        if (direction <= 0 ? at < index : at > index) {
            out = i;
            return 1;
        }
    }
    out = -1;
    return 0;
}

// Finds the position of the record holding this exact point, or -1; a null point matches none.
void KToolMutiTransPleate::FindReplacePoint(int& out, const std::vector<TaransInfo>& records,
                                            const KPoint* point) {
    out = -1;
    for (size_t i = 0; point && i < records.size(); ++i) {
        if (records[i].point == point) {
            out = static_cast<int>(i);
            return;
        }
    }
}

// Direction > 0 sorts by falling outline index; otherwise it sorts by rising index and moves the
// first record to the back. Equal indices keep their order, and the result is always 1.
int KToolMutiTransPleate::SortInfo(std::vector<TaransInfo>& records, int direction) {
    if (direction > 0) {
        std::stable_sort(records.begin(), records.end(),
                         [](const TaransInfo& a, const TaransInfo& b) { return a.index > b.index; });
    } else {
        std::stable_sort(records.begin(), records.end(),
                         [](const TaransInfo& a, const TaransInfo& b) { return a.index < b.index; });
        if (!records.empty()) {
            std::rotate(records.begin(), records.begin() + 1, records.end());
        }
    }
    return 1;
}

KToolMutiTransPleate::KToolMutiTransPleate(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, kMultiTransPleatCursorKinds) {}

void KToolMutiTransPleate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    // Never the entry just picked again: L1 not the apex, L2 not L1.
    PickPoint(world);
}

void KToolMutiTransPleate::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // Five entries means apex, L1, L2, at least one more point and the band end; with fewer, a
    // right press only cancels. Exit runs either way.
    if (m_picks.Count() >= 5) {
        AddToDocument();
    }
    Exit();
}

void KToolMutiTransPleate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const KPoint& apex = *KPoint::Cast(m_picks.At(0));
    // The band end is the mouse place. With two entries only the apex ray shows, and with three
    // the triangle closes on the band.
    const KPoint& band = *m_picks.RubberBand();
    if (m_picks.Count() == 2) {
        dc->DrawLine(apex.x, apex.y, band.x, band.y, 0, 0);
        return;
    }
    const KPoint& l1 = *KPoint::Cast(m_picks.At(1));
    if (m_picks.Count() == 3) {
        FillTriangle(dc, apex, l1, band);
        return;
    }
    // From four entries on, the triangle uses L2, and each later entry, the band end included,
    // gets a ray from the apex.
    FillTriangle(dc, apex, l1, *KPoint::Cast(m_picks.At(2)));
    for (int i = 3; i < m_picks.Count(); ++i) {
        const KPoint& q = *KPoint::Cast(m_picks.At(i));
        dc->DrawLine(apex.x, apex.y, q.x, q.y, 0, 0);
    }
}

int KToolMutiTransPleate::AddToDocument() {
    KPattern* current = CurrentPieceWithOutline();
    if (!current || m_picks.Count() < 5) {
        return 0;
    }
    KPoint* apex = KPoint::Cast(m_picks.At(0));
    KPoint* l1 = KPoint::Cast(m_picks.At(1));
    KPoint* l2 = KPoint::Cast(m_picks.At(2));
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    // d is the turn sense of apex, L1 and L2. It drives the sort, the section search, and the side
    // on which copies, departures and removals go.
    const int d = KMath::Direct(apex->x, apex->y, l1->x, l1->y, l2->x, l2->y);
    std::vector<TaransInfo> records;
    // The records skip the apex (entry 0) and the band end (the last entry), so there are Count -
    // 2 of them, gathered from the last pick back to L1.
    for (int i = m_picks.Count() - 2; i >= 1; --i) {
        TaransInfo record;
        record.point = KPoint::Cast(m_picks.At(i));
        records.push_back(record);
    }
    for (TaransInfo& record : records) {
        // placed is kept for the linked-copy step. A failed insert returns before any edit, so
        // nothing is added.
        record.placed = list.InsertPoint(record.point);
        if (record.placed < 0) {
            return 0;
        }
    }
    // The indices are found again after the rotation, which shifts every position.
    const auto find = [&records, &list]() {
        for (TaransInfo& record : records) {
            record.index = list.Find(record.point);
            if (record.index < 0) {
                return false;
            }
        }
        return true;
    };
    if (!find() || !RotateOutlineToPoint(list, l2) || !find()) {
        return 0;
    }
    SortInfo(records, d);
    const int k = static_cast<int>(records.size());

    KData total;
    total.InitValue(1, 1);
    if (!EditData(&total, nullptr)) {
        return 0;
    }
    // The total is split evenly over the k - 2 departures. Example: apex, L1, L2, two more points
    // and the band give Count 6 and k 4, so a total of 1 gives each of the two departures 0.5.
    const double share = total.GetValue() / (k - 2);

    KToolEdit edit(*this);
    KSpreadBuild build("多省转移", current, list);
    // Record 0 arrives at itself, and each later record arrives where the previous record's
    // departure carries it about the apex. Each record up to k - 3 gets a departure from the
    // angle-part rule on apex, L1, L2, its arrival and its ratio. Record k - 1 gets neither.
    for (int m = 0; m <= k - 2; ++m) {
        TaransInfo& record = records[static_cast<size_t>(m)];
        if (m == 0) {
            record.arrival = record.point;
        } else {
            const TaransInfo& before = records[static_cast<size_t>(m - 1)];
            record.arrival = build.LikePoint(record.point, apex, before.point, apex, before.departure);
        }
        if (m == k - 2) {
            break;  // L1 arrives only
        }
        record.ratio = build.AddValue("比例", kDataNumber, share);
        auto departure = std::make_unique<KPoint>(record.arrival->x, record.arrival->y);
        auto rule = std::make_unique<KSourceAnglePartPoint>(departure.get(), apex, l1, l2,
                                                            record.arrival, record.ratio);
        record.departure = build.AddPoint(std::move(departure), std::move(rule));
    }

    // Each section turns as the record before it does.
    KOutlineList& working = build.Working();
    // Every point is carried in the first pass, before any curve in the second.
    for (const bool points : {true, false}) {
        for (int i = 0; i < working.GetSize(); ++i) {
            int found = -1;
            FindReplacePoint(found, records, KPoint::Cast(working.GetAt(i)));
            // Skipped are the record points themselves, elements with no record on the chosen
            // side, and elements whose record is k - 2 or later, which have no departure.
            if (found >= 0 || !IsOnSegmTrans(found, records, i, d) || found > k - 3) {
                continue;
            }
            const TaransInfo& record = records[static_cast<size_t>(found)];
            if (points) {
                build.CarryPointAt(i, apex, record.point, apex, record.departure);
            } else {
                build.CarryCurveAt(i, apex, record.point, apex, record.departure);
            }
        }
    }
    // A curve a record point cut keeps its untouched part as a linked copy.
    const int n = working.GetSize();
    const TaransInfo& first = records.front();
    if (first.placed == 1) {
        build.LinkCopyAt(d <= 0 ? first.index - 1 : first.index + 1);
    }
    if (records.back().placed == 1) {
        // For d > 0 the search walks back from the second-to-last entry to the nearest curve.
        int at = d <= 0 ? 1 : n - 2;
        while (d > 0 && at > 0 && !AsCurve(working.GetAt(at))) {
            --at;
        }
        build.LinkCopyAt(at);
    }

    // The records split the outline; the dart between L1 and L2 goes.
    for (int i = build.Reference().GetSize() - 1; i >= 0; --i) {
        int found = -1;
        FindReplacePoint(found, records, KPoint::Cast(build.Reference().GetAt(i)));
        if (found < 0) {
            continue;
        }
        const TaransInfo& record = records[static_cast<size_t>(found)];
        if (record.arrival) {
            build.ReplaceAt(i, record.arrival);
        }
        if (record.departure) {
            build.InsertAt(d <= 0 ? i + 1 : i, record.departure);
        }
    }
    // From L1's arrival, everything after it goes for d <= 0, and for d > 0 every entry from index
    // 1 up to just before it goes.
    const int l1At = working.Find(records[static_cast<size_t>(k - 2)].arrival);
    if (d <= 0) {
        while (l1At >= 0 && working.GetSize() > l1At + 1) {
            build.RemoveAt(l1At + 1);
        }
    } else {
        for (int i = l1At - 1; i >= 1; --i) {
            build.RemoveAt(i);
        }
    }
    build.Finish();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
