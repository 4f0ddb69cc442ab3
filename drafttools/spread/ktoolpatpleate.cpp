/*
 * Builds straight darts on the current piece from clicked points. A mode is advanced by each left
 * click according to whether the point lies on the clean outline, inside it, or neither. Picks go
 * to m_picks with the rubber band last; OnMouseMove moves the band, and OnDraw shows the forming
 * dart hatched. A finishing click or a right-click sets the final mode and calls AddToDocument,
 * which checks the picks before adding widths, ruled points, the dart and its marks in one edit.
 * Exit always follows.
 */
#include "drafttools/spread/ktoolpatpleate.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "drafttools/spread/kfoldmarks.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"
#include "rules/dart/kcurvepleatevertpointsource.h"
#include "rules/dart/ksourcepleatevertpoint.h"
#include "rules/perpendicular/ksourcemidvertpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

// Half widths of a committed dart at the outline and at the bend; the
// preview shows twice them.
constexpr double kHalfWidth = 5;
constexpr double kBendHalfWidth = 6;

// Where a point stands against the current piece's clean outline.
enum class Place { kNone, kOnOutline, kInside };

// The on-line test comes first, so a point on the outline is never reported as inside. A null
// point, like one outside, gives kNone.
Place PlaceOf(const KPattern* piece, const KPoint* point) {
    if (!point) {
        return Place::kNone;
    }
    const KPolygon* outline = piece->GetCleanOutline();
    if (outline->PtInLine(point->x, point->y)) {
        return Place::kOnOutline;
    }
    return outline->PtIsIn(point->x, point->y) ? Place::kInside : Place::kNone;
}

// P offset by d across the direction from -> to.
KPoint Offset(const KPoint& p, const KPoint& from, const KPoint& to, double d) {
    KPoint made(p.x, p.y);
    KMath::GetVertPoint(made.x, made.y, from.x, from.y, to.x, to.y, p.x, p.y, d);
    return made;
}

// Fills the corners hatched, then draws every edge, including the closing one from the last corner
// back to the first.
void HatchPolygon(KDC* dc, const std::vector<KPoint>& corners) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (const KPoint& corner : corners) {
        xs.push_back(corner.x);
        ys.push_back(corner.y);
    }
    FillHatched(dc, xs.data(), ys.data(), static_cast<int>(xs.size()));
    for (size_t i = 0; i < corners.size(); ++i) {
        const KPoint& a = corners[i];
        const KPoint& b = corners[(i + 1) % corners.size()];
        dc->DrawLine(a.x, a.y, b.x, b.y, 0, 0);
    }
}

// A point at the place with its rule, in the piece.
KPoint* AddRuledPoint(KPattern* piece, std::unique_ptr<KPoint> point,
                      std::unique_ptr<KSource> rule) {
    // Point and rule leave their unique_ptrs for the piece; the point is added before the rule's
    // Create runs.
    KPoint* kept = point.release();
    piece->AddPoint(kept);
    rule->Create();
    piece->AddSource(rule.release());
    return kept;
}

// A new point with the rule that places it, not yet in the piece.
struct RuledPoint {
    std::unique_ptr<KPoint> point;
    std::unique_ptr<KSource> rule;
};

// Adds the points in order, then their rules in the same order; false, with
// nothing added, when a rule is missing.
bool AddRuledPoints(KPattern* piece, std::vector<RuledPoint>& made) {
    // Every rule is checked before anything is added, so a missing one leaves the piece untouched.
    // Every point is also in the piece before any rule's Create runs.
    for (const RuledPoint& each : made) {
        if (!each.rule) {
            return false;
        }
    }
    for (RuledPoint& each : made) {
        piece->AddPoint(each.point.release());
    }
    for (RuledPoint& each : made) {
        each.rule->Create();
        piece->AddSource(each.rule.release());
    }
    return true;
}

// A leg end of a dart at outline point A towards inner point M: where the
// line from M through A offset by the half width meets the outline element
// beside A (before A for the first leg, after it for the second). No rule
// when that element is neither a point nor a curve.
RuledPoint LegEnd(KObject* beside, KPoint* a, KPoint* m, KData* halfWidth, bool first,
                  double across) {
    // The start position is set from A and M with the across value as offset; the rule then ties
    // the point to the element beside A.
    RuledPoint made{std::make_unique<KPoint>(), nullptr};
    KPoint* point = made.point.get();
    KMath::Displacement(point->x, point->y, a->x, a->y, a->x, a->y, m->x, m->y, 0, across);
    // The two legs pass the same points and differ only in where A and M stand among the rule's
    // arguments.
    if (KPoint* corner = KPoint::Cast(beside)) {
        made.rule = first ? std::make_unique<KSourcePleateVertPoint>(point, corner, a, a, m, a, m,
                                                                      halfWidth)
                          : std::make_unique<KSourcePleateVertPoint>(point, corner, a, m, a, a, m,
                                                                      halfWidth);
    } else if (KPolyline* curve = AsCurve(beside)) {
        made.rule = first ? std::make_unique<KCurvePleateVertPointSource>(point, curve, a, m, a, m,
                                                                           halfWidth)
                          : std::make_unique<KCurvePleateVertPointSource>(point, curve, m, a, a, m,
                                                                           halfWidth);
    }
    return made;
}

}  // namespace

KToolPATPleate::KToolPATPleate(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, KFrame::kFindPoint) {}

void KToolPATPleate::Enter() {
    m_mode = kIdle;
    KSpreadPickTool::Enter();
}

void KToolPATPleate::Exit() {
    m_mode = kIdle;
    KSpreadPickTool::Exit();
}

int KToolPATPleate::Delete() { return DeleteSelectedFolds(*this, false); }

int KToolPATPleate::SelectAll() { return SelectAllFolds(*this, false); }

void KToolPATPleate::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    SetFoldCursor(m_pView->GetKDC(), piece, local.x, local.y, false);
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATPleate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* piece = nullptr;
    KPoint* point = PointUnderClick(world, local, &piece);
    if (!piece) {
        return;
    }
    // count is read before take appends, so it counts the entries, band included, as they were
    // before this click.
    const Place place = PlaceOf(piece, point);
    const int count = m_picks.Count();
    const auto take = [&](int mode) {
        m_mode = mode;
        Append(point, local);
    };
    const auto commit = [&](int mode) {
        m_mode = mode;
        AddToDocument();
        Exit();
    };
    if (m_mode == kIdle) {
        if (place == Place::kOnOutline) {
            take(kTwoOnOutline);
        } else if (place == Place::kInside) {
            take(kInside);
        } else {
            SelectFoldAt(*this, m_pView->GetKDC(), piece, local.x, local.y);
        }
    } else if (m_mode == kTwoOnOutline) {
        if (place == Place::kOnOutline && point != m_picks.At(0)) {
            take(kOpening);
        } else if (place == Place::kInside) {
            take(kBend);
        }
    } else if (m_mode == kOpening) {
        if (place == Place::kInside) {
            take(kApex);
            commit(kApex);
        } else if (!point) {
            m_picks.MoveRubberBand(local.x, local.y);
            commit(kDepth);
        }
    } else if (m_mode == kBend && place == Place::kInside) {
        take(kBentDart);
        commit(kBentDart);
    } else if (m_mode == kInside && place == Place::kInside) {
        take(kInside);
        if (count == 3) {
            commit(kInside);
        }
    }
}

void KToolPATPleate::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (m_picks.IsEmpty()) {
        ClearSelection(*this);
        return;
    }
    // One outline pick A, one inside pick M and the band make three entries, which end as a short
    // dart from A to M.
    if (m_mode == kBend && m_picks.Count() == 3) {
        m_mode = kShortDart;
        AddToDocument();
    }
    Exit();
}

void KToolPATPleate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const auto at = [this](int i) { return *KPoint::Cast(m_picks.At(i)); };
    const KPoint r = *m_picks.RubberBand();
    const KPoint first = at(0);
    if (m_picks.Count() == 2) {
        dc->DrawLine(first.x, first.y, r.x, r.y, 0, 0);
        return;
    }
    const KPoint second = at(1);
    if (m_mode == kOpening) {
        HatchPolygon(dc, {first, second, r});
    } else if (m_mode == kBend) {
        const double a = 2 * kHalfWidth;
        const double m = 2 * kBendHalfWidth;
        HatchPolygon(dc, {r, Offset(second, second, r, m), Offset(first, first, second, a), first,
                          Offset(first, first, second, -a), Offset(second, second, r, -m)});
    } else if (m_mode == kInside) {
        const double v = 2 * kHalfWidth;
        HatchPolygon(dc, {first, Offset(second, first, second, v), r,
                          Offset(second, first, second, -v)});
    }
}

int KToolPATPleate::AddToDocument() {
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return 0;
    }
    // count includes the band: kBentDart's A, M, C and band make 4, and kShortDart's A, M and band
    // make 3. FindOutlineNeighbours fills before and after with the outline elements on either
    // side of A.
    const int count = m_picks.Count();
    const auto at = [this](int i) { return KPoint::Cast(m_picks.At(i)); };
    KObject* before = nullptr;
    KObject* after = nullptr;
    // The checks come first, so that a failing commit leaves no undo step.
    if (((m_mode == kBentDart || m_mode == kInside) && count < 4) ||
        (m_mode == kShortDart && count < 3) ||
        ((m_mode == kBentDart || m_mode == kShortDart) &&
         !FindOutlineNeighbours(piece->GetCleanOutline(), at(0), before, after))) {
        return 0;
    }
    // Modes below kApex in the enum's order are picking states and make no dart.
    if (m_mode < kApex) {
        return 0;
    }
    KToolEdit edit(*this);
    KPleateData* dart = nullptr;
    KPoint* a = at(0);
    switch (m_mode) {
    case kApex: {
        KPoint* b = at(1);
        KPoint* c = at(2);
        // Dart A–C–B, with a notch at each outline end tied to C, and C marked inside.
        dart = AddDart(piece, 0, {a, c, b});
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(a, c, a));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(b, c, b));
        AddInnerMark(piece, c);
        break;
    }
    case kDepth: {
        KPoint* b = at(1);
        KPoint* r = m_picks.RubberBand();
        // A new length value and an apex placed at the band are tied by a KSourceMidVertPoint rule
        // on A, B and that value. The value enters the piece before the point that uses it.
        auto depth = std::make_unique<KData>("长度", kDataLength);
        auto apex = std::make_unique<KPoint>(r->x, r->y);
        auto rule = std::make_unique<KSourceMidVertPoint>(apex.get(), a, b, depth.get());
        piece->AddData(depth.release());
        KPoint* p = AddRuledPoint(piece, std::move(apex), std::move(rule));
        dart = AddDart(piece, 0, {a, p, b});
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(a, p, a));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(b, p, b));
        AddInnerMark(piece, p);
        break;
    }
    case kBentDart: {
        KPoint* m = at(1);
        KPoint* c = at(2);
        auto w1 = std::make_unique<KData>("半省宽", kDataLength);
        auto w2 = std::make_unique<KData>("半省宽", kDataLength);
        w1->InitValue(kHalfWidth, 1);
        w2->InitValue(kBendHalfWidth, 1);
        // Values, then points, then their rules: L1, L2, B1, B2.
        std::vector<RuledPoint> made;
        // L1 and L2 start 5 to either side of A, each bound to its own outline neighbour. B1 and
        // B2 start 6 to either side of M across M→C, with their rules taking M and C in swapped
        // order and the same w2.
        made.push_back(LegEnd(before, a, m, w1.get(), true, kHalfWidth));
        made.push_back(LegEnd(after, a, m, w1.get(), false, -kHalfWidth));
        made.push_back({std::make_unique<KPoint>(Offset(*m, *m, *c, kBendHalfWidth)), nullptr});
        made.back().rule = std::make_unique<KSourceVertPoint>(made.back().point.get(), m, c, m,
                                                              w2.get());
        made.push_back({std::make_unique<KPoint>(Offset(*m, *m, *c, -kBendHalfWidth)), nullptr});
        made.back().rule = std::make_unique<KSourceVertPoint>(made.back().point.get(), c, m, m,
                                                              w2.get());
        KPoint* const l1 = made[0].point.get();
        KPoint* const l2 = made[1].point.get();
        KPoint* const bend1 = made[2].point.get();
        KPoint* const bend2 = made[3].point.get();
        // With either outline neighbour neither point nor curve, there is no dart. The widths and
        // points are then freed with their unique_ptrs without entering the piece.
        if (!made[0].rule || !made[1].rule) {
            break;
        }
        piece->AddData(w1.release());
        piece->AddData(w2.release());
        AddRuledPoints(piece, made);
        // Dart L1–B1–C–B2–L2, notched at both leg ends towards their bends, with both bends and C
        // marked inside.
        dart = AddDart(piece, 1, {l1, bend1, c, bend2, l2});
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(l1, bend1, l1));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(l2, bend2, l2));
        for (KPoint* inner : {bend1, bend2, c}) {
            AddInnerMark(piece, inner);
        }
        break;
    }
    case kShortDart: {
        KPoint* m = at(1);
        auto w = std::make_unique<KData>("半省宽", kDataLength);
        w->InitValue(kHalfWidth, 1);
        std::vector<RuledPoint> made;
        // The same leg ends as the bent dart, but with the across signs swapped (-5 for L1, +5 for
        // L2) and no bend.
        made.push_back(LegEnd(before, a, m, w.get(), true, -kHalfWidth));
        made.push_back(LegEnd(after, a, m, w.get(), false, kHalfWidth));
        KPoint* const l1 = made[0].point.get();
        KPoint* const l2 = made[1].point.get();
        if (!made[0].rule || !made[1].rule) {
            break;
        }
        piece->AddData(w.release());
        AddRuledPoints(piece, made);
        dart = AddDart(piece, 0, {l1, m, l2});
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(l1, m, l1));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(l2, m, l2));
        AddInnerMark(piece, m);
        break;
    }
    case kInside: {
        KPoint* v = at(1);
        KPoint* c = at(2);
        // Set before and after the rules are made: their constructors read
        // it from the first places, 5 on either side of V.
        auto* w = new KData("半省宽", kDataLength);
        w->InitValue(kHalfWidth, 1);
        piece->AddData(w);
        // S1 and S2 start 5 to either side of V across A→V, their rules taking A, V and V, A with
        // the same w. The dart then runs A–S1–C–S2–A, and all four corners are marked inside.
        auto s1 = std::make_unique<KPoint>(Offset(*v, *a, *v, -kHalfWidth));
        auto s1Rule = std::make_unique<KSourceVertPoint>(s1.get(), a, v, v, w);
        auto s2 = std::make_unique<KPoint>(Offset(*v, *a, *v, kHalfWidth));
        auto s2Rule = std::make_unique<KSourceVertPoint>(s2.get(), v, a, v, w);
        w->InitValue(kHalfWidth, 1);
        KPoint* side1 = AddRuledPoint(piece, std::move(s1), std::move(s1Rule));
        KPoint* side2 = AddRuledPoint(piece, std::move(s2), std::move(s2Rule));
        dart = AddDart(piece, 2, {a, side1, c, side2, a});
        for (KPoint* inner : {a, side1, c, side2}) {
            AddInnerMark(piece, inner);
        }
        break;
    }
    default:
        break;
    }
    // Only a dart that was made is selected; the edit is closed on every path past the checks.
    if (dart) {
        KDocument::SetSelObject(dart);
    }
    edit.Done({SelectionChanged}, KToolEdit::kCreateAll);
    return 1;
}
