/*
 * Builds a point from a base and a reference point on it: the base is a point pair, a straight
 * line or a curve. Perpendicular or parallel construction is chosen from where the pointer lies.
 * The first left click sets m_base and, for a line or curve, the nearest end or key point as
 * m_reference. Later clicks add a second base point, move the reference, or pick a target, and the
 * finishing click calls AddToDocument, then Exit. Candidate moves a copy of the rubber band
 * m_newPoint to the candidate position and sets m_bVert, which OnDraw and the Build methods read.
 * AddToDocument therefore calls Candidate before dispatching to BuildOnPoints, BuildOnPoint,
 * BuildOnLine or BuildOnCurve.
 */
#include "drafttools/points/ktoolvertpoint.h"

#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/points/knewpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/crossing/kcurveparallelpointsource.h"
#include "rules/crossing/kcurvetangentinsectpointsource.h"
#include "rules/crossing/kcurvevertintersectpointsource.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"
#include "rules/curvepoint/kcurveradianpointsource.h"
#include "rules/intersect/ksourceparallelpoint.h"
#include "rules/intersect/ksourcetangentinsectpoint.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

// The distance within which the pointer counts as on a curve base, which switches the preview to a
// part of that curve.
constexpr double kOnCurveTolerance = 4;

}  // namespace

KToolVertPoint::KToolVertPoint(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // The qualified call runs this class's Enter, so every field starts empty.
    KToolVertPoint::Enter();
}

KToolVertPoint::~KToolVertPoint() = default;

int KToolVertPoint::IsUsable() {
    return m_pDocument && m_pView && KDocument::GetCurrFrame() ? 1 : 0;
}

void KToolVertPoint::Enter() {
    m_bVert = 0;
    m_base = nullptr;
    m_secondBase = nullptr;
    m_reference = nullptr;
    // Only m_newPoint is owned and released here; the other pointers refer to frame objects and
    // are just forgotten.
    m_newPoint.reset();
    m_target = nullptr;
}

void KToolVertPoint::Exit() {
    if (!IsUsable()) {
        return;
    }
    Enter();  // the rubber band is the only object the tool owns
    Refresh(1);
}

int KToolVertPoint::IsIdeal() {
    // Returns 0 (busy) while a base is picked or objects are selected; these are the cases the
    // right button clears.
    if (KDocument::GetCurrFrame() && (m_base || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void KToolVertPoint::GetVertPoint(double& x, double& y, double a, double b, double c, double d,
                                  double e, double f) {
    // The point is shifted by (a - e, b - f) so that the reference e lands on a, mapped there, and
    // then shifted back. (8, 9) with a = (0, 0) and e = (5, 5) becomes (3, 4) before mapping. The
    // line used runs from a to (c, d) turned by a right angle about a.
    double sx = x + a - e;
    double sy = y + b - f;
    double rx = 0;
    double ry = 0;
    KMath::Rotate(rx, ry, c, d, a, b, KMath::Radian(90));
    KMath::MapPoint(x, y, sx, sy, a, b, rx, ry);
    x += e - a;
    y += f - b;
}

void KToolVertPoint::GetMapPoint(double& x, double& y, double a, double b, double c, double d,
                                 double e, double f) {
    // Uses the same shift as GetVertPoint, but maps against the base direction from a to (c, d)
    // itself.
    const double sx = x + a - e;
    const double sy = y + b - f;
    KMath::MapPoint(x, y, sx, sy, a, b, c, d);
    x += e - a;
    y += f - b;
}

void KToolVertPoint::GetVORMPoint(double& x, double& y, double a, double b, double c, double d,
                                  double e, double f, bool vert) {
    if (vert) {
        GetVertPoint(x, y, a, b, c, d, e, f);
    } else {
        GetMapPoint(x, y, a, b, c, d, e, f);
    }
}

bool KToolVertPoint::AutoGetVORM(double x, double y, double a, double b, double c, double d,
                                 double e, double f) {
    double vx = x;
    double vy = y;
    double mx = x;
    double my = y;
    GetVertPoint(vx, vy, a, b, c, d, e, f);
    GetMapPoint(mx, my, a, b, c, d, e, f);
    // The turn by a right angle is not exact: distances within this of each
    // other are a tie, which the perpendicular takes.
    constexpr double kTie = 1e-9;
    // The perpendicular wins when the mapped candidate lies no farther from e than the turned one.
    // The slack grows with distance: 1e-9 times 101 gives 1.01e-7 when toParallel is 100.
    const double toPerpendicular = KMath::Distance(mx, my, e, f);
    const double toParallel = KMath::Distance(vx, vy, e, f);
    return toPerpendicular <= toParallel + kTie * (1 + toParallel);
}

bool KToolVertPoint::BaseDirection(KPoint& from, KPoint& to) const {
    // A point base has a direction only once its second point is picked.
    if (const KPoint* a = KPoint::Cast(m_base)) {
        if (!m_secondBase) {
            return false;
        }
        from = KPoint(a->x, a->y);
        to = KPoint(m_secondBase->x, m_secondBase->y);
        return true;
    }
    if (m_base && m_base->GetObjectID() == KLine::kObjectID) {
        const auto* line = static_cast<const KLine*>(m_base);
        from = KPoint(line->x1, line->y1);
        to = KPoint(line->x2, line->y2);
        return true;
    }
    const KPolyline* curve = AsCurve(m_base);
    if (!curve || !m_reference) {
        return false;
    }
    double x = m_reference->x;
    double y = m_reference->y;
    // On a curve, the direction is the tangent at the index the reference maps to; a negative
    // index gives no direction.
    const int index = curve->MapPoint(&x, &y);
    if (index < 0) {
        return false;
    }
    curve->GetTangent(index, &from.x, &from.y, &to.x, &to.y);
    return true;
}

bool KToolVertPoint::Candidate(KPoint& t) {
    // t starts at the rubber band and keeps that position when there is no reference or direction,
    // in which case m_bVert is left unchanged.
    t = KPoint(m_newPoint->x, m_newPoint->y);
    KPoint from;
    KPoint to;
    if (!m_reference || !BaseDirection(from, to)) {
        return false;
    }
    const KPoint& e = *m_reference;
    // m_bVert is set here as a side effect, and the Build methods read it, so Candidate must run
    // before them.
    m_bVert = AutoGetVORM(t.x, t.y, from.x, from.y, to.x, to.y, e.x, e.y) ? 1 : 0;
    GetVORMPoint(t.x, t.y, from.x, from.y, to.x, to.y, e.x, e.y, m_bVert != 0);
    return true;
}

// A null object is taken too, which lets a click on empty space finish with no target.
bool KToolVertPoint::IsTargetTaken(KObject* object) const {
    // A line gives the rules its two ends through its straight-line rule;
    // only a curve base builds on a line without one (its rule then has no
    // ends and leaves the point where it is).
    return !object || object->GetObjectID() != KLine::kObjectID || GetStraightRule(object) ||
           (AsCurve(m_base) && m_reference);
}

void KToolVertPoint::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    if (!m_base) {
        // Any point, line or curve becomes the base: a line's reference is its end nearer the
        // click, a curve's its nearest key point.
        KObject* picked = frame->FindObject(dc, world.x, world.y, KFrame::kFindPointLineOrPolyline, nullptr);
        if (!picked) {
            return;
        }
        m_base = picked;
        if (picked->GetObjectID() == KLine::kObjectID) {
            m_reference = GetNearLineEndPoint(picked, local.x, local.y);
        } else if (AsCurve(picked)) {
            m_reference = GetNearCurveKeyPoint(picked, local.x, local.y);
        }
        // The rubber band exists only when a direction can follow: a point base, or a line or
        // curve with a reference.
        if (KPoint::Cast(picked) || m_reference) {
            m_newPoint = std::make_unique<KPoint>(local.x, local.y);
        }
        Refresh(0);
        return;
    }
    if (!m_newPoint) {
        return;  // a line or curve base without a reference point waits for the right button
    }
    KPoint* point = KPoint::Cast(frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    // For a point base without a second point, a clicked point becomes both the second base and
    // the reference, and the rubber band jumps onto it.
    if (KPoint::Cast(m_base) && !m_secondBase) {
        if (point) {
            if (point == m_base) {
                return;  // no direction from a point to itself
            }
            m_secondBase = point;
            m_reference = point;
            m_newPoint->x = point->x;
            m_newPoint->y = point->y;
            Refresh(0);
            return;
        }
        // Otherwise the click must be on a line or curve that IsTargetTaken accepts, which builds
        // a point at a distance from the base point.
        KObject* target = frame->FindObject(dc, world.x, world.y, KFrame::kFindLineOrPolyline, nullptr);
        if (!target || !IsTargetTaken(target)) {
            return;
        }
        m_target = target;
    } else {
        // A point click moves the reference and the rubber band to that point and waits.
        if (point) {
            m_reference = point;
            m_newPoint->x = point->x;
            m_newPoint->y = point->y;
            Refresh(0);
            return;
        }
        KObject* target = frame->FindObject(dc, world.x, world.y, KFrame::kFindLineOrPolyline, nullptr);
        // A click on the base line or on empty space leaves m_target null and builds on the base.
        // A click on the base curve sets m_target to the base, and BuildOnCurve then measures
        // along it.
        if (!(target == m_base && m_base->GetObjectID() == KLine::kObjectID)) {
            if (!IsTargetTaken(target)) {
                return;
            }
            m_target = target;
        }
    }
    AddToDocument();
    Exit();
}

void KToolVertPoint::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), KFrame::kFindPointLineOrPolyline,
                  nullptr);
    if (m_newPoint) {
        // The rubber band is kept in frame coordinates, like the picked objects.
        const KPoint local = ToFrame(world);
        m_newPoint->x = local.x;
        m_newPoint->y = local.y;
        Refresh(0);
    }
}

void KToolVertPoint::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // The right button abandons a started construction; otherwise it empties the selection.
    if (m_base) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolVertPoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!m_base || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    KPolyline* curve = AsCurve(m_base);
    if (const KPoint* a = KPoint::Cast(m_base)) {
        if (!m_secondBase) {
            if (m_newPoint) {
                // Before the second point, only the ray from A to the pointer is shown.
                dc->DrawLine(a->x, a->y, m_newPoint->x, m_newPoint->y, 0, 0);
            }
            return;
        }
        dc->DrawLine(a->x, a->y, m_secondBase->x, m_secondBase->y, 0, 2);
    } else if (!m_reference || !m_newPoint) {
        // A line or curve base without a reference or rubber band is drawn alone with the preview
        // pen.
        m_base->Draw(dc);
        return;
    } else if (curve && curve->PtIsOn(dc, m_newPoint->x, m_newPoint->y,
                                      static_cast<int>(kOnCurveTolerance))) {
        KPolyline part;
        if (curve->InterceptPolyline(m_reference->x, m_reference->y, m_newPoint->x,
                                     m_newPoint->y, part.m_x, part.m_y) != 0) {
            KFormula::DrawTextPolyline(dc, part, 0, 2);
        }
        return;
    } else {
        m_base->Draw(dc);
    }
    KPoint t;
    // For point pairs, and for lines or curves away from the pointer, the preview ends with the
    // candidate segment from the reference and its text.
    if (Candidate(t)) {
        KFormula::DrawTextLine(dc, m_reference->x, m_reference->y, t.x, t.y, 0, 2);
    }
}

bool KToolVertPoint::BuildOnPoints(KNewPoint& built, const KPoint& t, KPoint* a, KPoint* b) {
    KPoint* e = m_reference;
    const bool vert = m_bVert != 0;
    built = KNewPoint(t.x, t.y);
    // No target, or the base itself, gives a rule with one asked length; m_bVert chooses both the
    // rule and the value's name.
    if (!m_target || m_target == m_base) {
        KData* value = built.AddValue(vert ? "长度" : "测量长度", kDataLength);
        if (vert) {
            built.SetRule(std::make_unique<KSourceVertPoint>(built.get(), a, b, e, value));
        } else {
            built.SetRule(std::make_unique<KSourceMeasurePoint>(built.get(), a, b, e, value));
        }
    } else if (const KLineSource* line = GetStraightRule(m_target)) {
        KPoint* h = line->GetHeadPoint();
        KPoint* l = line->GetTailPoint();
        if (vert) {
            built.SetRule(std::make_unique<KSourceVertIntersectPoint>(built.get(), a, b, e, h, l));
        } else {
            built.SetRule(std::make_unique<KSourceParallelPoint>(built.get(), a, b, e, h, l));
        }
    } else if (KPolyline* c = AsCurve(m_target)) {
        if (vert) {
            built.SetRule(
                std::make_unique<KCurveVertIntersectPointSource>(built.get(), a, b, e, c));
        } else {
            built.SetRule(std::make_unique<KCurveParallelPointSource>(built.get(), a, b, e, c));
        }
    } else {
        return false;
    }
    return true;
}

bool KToolVertPoint::BuildOnPoint(KNewPoint& built, KPoint*& lineFrom) {
    KPoint* a = KPoint::Cast(m_base);
    // The new point starts at the rubber band and lies at an asked length from A on the target
    // line or curve; its ruled line starts at A.
    built = KNewPoint(m_newPoint->x, m_newPoint->y);
    if (const KLineSource* line = GetStraightRule(m_target)) {
        KData* value = built.AddValue("长度", kDataLength);
        built.SetRule(std::make_unique<KSourceRadianPoint>(built.get(), a, line->GetHeadPoint(),
                                                           line->GetTailPoint(), value));
    } else if (KPolyline* c = AsCurve(m_target)) {
        KData* value = built.AddValue("长度", kDataLength);
        built.SetRule(std::make_unique<KCurveRadianPointSource>(built.get(), a, c, value));
    } else {
        return false;
    }
    lineFrom = a;
    return true;
}

bool KToolVertPoint::BuildOnLine(KNewPoint& built, const KPoint& t, KPoint*& lineFrom) {
    // The base line's ends take the place of the two base points, and the ruled line starts at the
    // reference.
    const KLineSource* base = GetStraightRule(m_base);
    if (!base || !BuildOnPoints(built, t, base->GetHeadPoint(), base->GetTailPoint())) {
        return false;
    }
    lineFrom = m_reference;
    return true;
}

bool KToolVertPoint::BuildOnCurve(KNewPoint& built, const KPoint& t, KPoint*& lineFrom) {
    KPolyline* b = AsCurve(m_base);
    KPoint* e = m_reference;
    const bool vert = m_bVert != 0;
    // Ruled lines start at the reference, except for a point measured along the base curve itself.
    lineFrom = e;
    if (!m_target) {
        built = KNewPoint(t.x, t.y);
        KData* value = built.AddValue(vert ? "长度" : "切线长度", kDataLength);
        if (vert) {
            built.SetRule(std::make_unique<KSourceVertPoint>(built.get(), b, e, value));
        } else {
            built.SetRule(std::make_unique<KSourceMeasurePoint>(built.get(), b, e, value));
        }
    } else if (m_target->GetObjectID() == KLine::kObjectID) {
        // A line target may lack a straight-line rule here, since IsTargetTaken allows that for
        // curve bases; its ends are then null.
        built = KNewPoint(0, 0);
        const KLineSource* line = GetStraightRule(m_target);
        KPoint* h2 = line ? line->GetHeadPoint() : nullptr;
        KPoint* l2 = line ? line->GetTailPoint() : nullptr;
        if (vert) {
            built.SetRule(std::make_unique<KSourceVertIntersectPoint>(built.get(), b, e, h2, l2));
        } else {
            built.SetRule(std::make_unique<KSourceTangentInsectPoint>(built.get(), b, e, h2, l2));
        }
    } else if (m_target == m_base) {
        built = KNewPoint(m_newPoint->x, m_newPoint->y);
        KData* value = built.AddValue("测量长度", kDataLength);
        built.SetRule(std::make_unique<KCurveMeasurePointSource>(built.get(), b, e, value));
        // The point lies on the base curve, so no ruled line joins it.
        lineFrom = nullptr;
    } else if (KPolyline* c = AsCurve(m_target)) {
        built = KNewPoint(0, 0);
        if (vert) {
            built.SetRule(std::make_unique<KCurveVertIntersectPointSource>(built.get(), b, e, c));
        } else {
            built.SetRule(std::make_unique<KCurveTangentInsectPointSource>(built.get(), b, e, c));
        }
    } else {
        return false;
    }
    return true;
}

int KToolVertPoint::AddToDocument() {
    if (!IsUsable() || !m_base || !m_newPoint) {
        return 0;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint t;
    // Called for m_bVert and t; its result is not checked, so t stays at the rubber band when no
    // direction exists.
    Candidate(t);
    KNewPoint built;
    KPoint* lineFrom = nullptr;
    KPoint* basePoint = KPoint::Cast(m_base);
    bool made = false;
    if (basePoint && m_secondBase) {
        made = BuildOnPoints(built, t, basePoint, m_secondBase);
    } else if (basePoint) {
        made = BuildOnPoint(built, lineFrom);
    } else if (!m_reference) {
        made = false;
    } else if (m_base->GetObjectID() == KLine::kObjectID) {
        made = BuildOnLine(built, t, lineFrom);
    } else if (AsCurve(m_base)) {
        made = BuildOnCurve(built, t, lineFrom);
    }
    // A failed build or a cancelled entry returns 0 with no edit opened.
    if (!made || !built.Ask(*this)) {
        return 0;
    }
    KToolEdit edit(*this);
    built.rule->Create();
    KPoint* added = built.AddTo(frame);
    // Only a point base without a second point adds its base point; in the other layouts the base
    // points are not added.
    if (basePoint && !m_secondBase) {
        frame->AddPoint(basePoint);  // ignored when the frame lists it
    }
    if (lineFrom) {
        AddRuledLine(frame, lineFrom, added);
    }
    KDocument::SetSelObject(added);
    edit.Done({SelectionChanged});
    return 1;
}
