/*
 * Turns clicks into either a new line or curve, or edits to a curve already in the current frame.
 * While drawing, m_arrPoint holds the placed points plus a last point that follows the mouse. On
 * finish, two points become a line whose new end gets a rule and entered values, and three or more
 * become a curve polyline. A click on a curve instead holds that curve in m_pEditCurve, and a
 * sub-mode in m_nEditMode steers press, move and release: a press picks what to drag, each move
 * reruns the rules involved, and the release recreates the document. Points made in space stay
 * owned by m_ownPoints until TakeOwn hands them to a frame, and document changes are wrapped in a
 * KToolEdit that Done closes.
 */
#include "drafttools/drafting/ktooldrawcurve.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/values/kdata.h"
#include "core/view/kviewcore.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/ui/kprompt.h"
#include "rules/axis/ksource45line.h"
#include "rules/axis/ksourcexline.h"
#include "rules/axis/ksourcexyline.h"
#include "rules/axis/ksourceyline.h"
#include "rules/crossing/kcurvexyinsectpointsource.h"
#include "rules/intersect/ksourcedirectintersectpoint.h"

namespace {

// The type stored in m_arrType for each point the drawing adds. It is also passed when a free
// point is inserted into an edited curve.
constexpr double kNewPointType = -1.0;
// A press on a curve dragged further than this (device pixels) places a
// sliding point.
constexpr double kSlipDragPixels = 5;
// Half the side of the mark on a free point chosen for deletion, pixels.
constexpr double kMarkHalfPixels = 8;
// These three values are passed unchanged to FindObject and SetIconCursor. This file gives them no
// other meaning.
constexpr long kFindLineOrPolyline = 6;
constexpr long kFindPolyline = 4;
constexpr long kDrawCurveCursorKinds = 7;
// The selection colour when no setting is installed: pure red.
constexpr KColorRef kDefaultSelectColor = 255;

// Reads the setting on every call, so each draw picks up the current selection colour.
KColorRef FeedbackColor() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->SelectColor : kDefaultSelectColor;
}

// Null for a null curve, or for a curve whose rule is not a KCurveSource.
KCurveSource* CurveRuleOf(const KPolyline* curve) {
    return curve ? dynamic_cast<KCurveSource*>(curve->GetSource()) : nullptr;
}

}  // namespace

KToolDrawCurve::KToolDrawCurve(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // Calls this class's Enter by name, so a new tool starts with cleared state and, when a top
    // layer exists, no selection.
    KToolDrawCurve::Enter();
}

// Exit frees the points still in m_ownPoints and clears the track list.
KToolDrawCurve::~KToolDrawCurve() { KToolDrawCurve::Exit(); }

// The points -------------------------------------------------------------

KPoint* KToolDrawCurve::NewPoint(double x, double y) {
    // The point is owned by the vector. The returned address stays valid when the vector grows,
    // because only the unique_ptrs move.
    m_ownPoints.push_back(std::make_unique<KPoint>(x, y));
    return m_ownPoints.back().get();
}

std::unique_ptr<KPoint> KToolDrawCurve::TakeOwn(KPoint* point) {
    // Searches by address. A point the tool does not own, such as one picked from the frame, gives
    // null, so callers may pass any point.
    auto found = std::find_if(m_ownPoints.begin(), m_ownPoints.end(),
                              [point](const auto& own) { return own.get() == point; });
    if (found == m_ownPoints.end()) {
        return nullptr;
    }
    std::unique_ptr<KPoint> taken = std::move(*found);
    m_ownPoints.erase(found);
    return taken;
}

// Letting the taken unique_ptr go destroys an owned point; for a point owned elsewhere it does
// nothing.
void KToolDrawCurve::DropOwn(KPoint* point) { TakeOwn(point); }

void KToolDrawCurve::SetModified() {
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

// The tool's life --------------------------------------------------------

void KToolDrawCurve::Enter() {
    // m_bSnap is not reset here or in Exit, so the snap choice carries over to the next line.
    m_arrPoint.clear();
    m_arrType.clear();
    m_ownPoints.clear();
    m_pSnapObject = nullptr;
    m_pEditCurve = nullptr;
    m_pDelPoint = nullptr;
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_nEditMode = kEditIdle;
    // The selection is cleared and announced only when there is a top layer.
    if (KDocument::GetTopLayer()) {
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
    }
}

void KToolDrawCurve::Exit() {
    m_arrPoint.clear();
    m_arrType.clear();
    m_ownPoints.clear();
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_pSnapObject = nullptr;
    m_pEditCurve = nullptr;
    m_pDelPoint = nullptr;
    m_nEditMode = kEditIdle;
    if (IsUsable()) {
        Refresh(1);
    }
}

// Idle means no curve in hand, and either no current frame or nothing drawn and nothing selected.
int KToolDrawCurve::IsIdeal() {
    if (m_pEditCurve) {
        return 0;
    }
    if (KDocument::GetCurrFrame() &&
        (!m_arrPoint.empty() || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void KToolDrawCurve::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Toggles only while a line is being drawn, that is, one placed point plus the moving one;
    // OnDraw then shows the snapped end.
    if (!m_pEditCurve && m_arrPoint.size() == 2 && (key == kKeyShift || key == kKeyControl)) {
        m_bSnap = m_bSnap ? 0 : 1;
        Refresh(0);
    }
}

void KToolDrawCurve::OnKeyUp(unsigned, unsigned, unsigned) {}

void KToolDrawCurve::OnRButtonDblClk(unsigned, KDevicePoint, KPoint) {}

// Drawing ------------------------------------------------------------------

void KToolDrawCurve::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    // A false return from BeginClick ends the press; otherwise local holds the click in frame
    // coordinates.
    if (!BeginClick(world, local)) {
        return;
    }
    if (m_pEditCurve) {
        EditPress(flags, local);
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    auto* under = KPoint::Cast(frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr));
    // The first click decides the mode. Over space, in an empty frame or with Shift or Ctrl, it
    // places a start point. On a point it starts drawing. Otherwise a curve under the click is
    // taken in hand in rubber mode, and anywhere else the click does nothing.
    if (m_arrPoint.empty()) {
        const bool forced = (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl)) != 0;
        if ((frame->IsEmpty() || forced) && !under) {
            PlaceStartPoint(local);
        } else if (under) {
            // The picked point is placed first; the second is a tool-owned point that OnMouseMove
            // moves.
            m_arrPoint = {under, NewPoint(local.x, local.y)};
            m_arrType = {kNewPointType, kNewPointType};
            Refresh(0);
        } else if (auto* curve = dynamic_cast<KPolyline*>(
                       frame->FindObject(dc, local.x, local.y, kFindPolyline, nullptr))) {
            m_pEditCurve = curve;
            // Both track entries start at the press. OnMouseMove moves the second, and OnLButtonUp
            // measures the drag between them.
            m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_nEditMode = kEditRubber;
            Refresh(0);
        }
        return;
    }
    // With snapping on, the second click ends the line at once, and the object under the click is
    // kept so AddSnappedLine can end the line on it.
    if (m_arrPoint.size() == 2 && m_bSnap) {
        m_pSnapObject = frame->FindObject(dc, local.x, local.y, kFindLineOrPolyline, nullptr);
        InsertBeforeMoving(NewPoint(local.x, local.y));
        AddToDocument();
        Exit();
        return;
    }
    if (m_arrPoint.size() == 2) {
        // Without snapping, any object kept from an earlier line is forgotten.
        m_pSnapObject = nullptr;
    }
    if (under) {
        // An existing point joins as itself, a key point; a click in space adds a new tool-owned
        // point.
        InsertBeforeMoving(under);
    } else {
        InsertBeforeMoving(NewPoint(local.x, local.y));
        Refresh(0);
    }
}

void KToolDrawCurve::InsertBeforeMoving(KPoint* point) {
    // Keeps the moving point last in both parallel vectors; m_arrPoint must not be empty. Example:
    // [A, M] with B inserted gives [A, B, M].
    m_arrPoint.insert(m_arrPoint.end() - 1, point);
    m_arrType.insert(m_arrType.end() - 1, kNewPointType);
}

void KToolDrawCurve::PlaceStartPoint(const KPoint& local) {
    KFrame* frame = KDocument::GetCurrFrame();
    auto* point = new KPoint(local.x, local.y);  // the frame owns both
    // The rule comes from the virtual StandalonePointRule and is released because AddSource gives
    // the frame ownership.
    KSource* rule = StandalonePointRule(point).release();
    KToolEdit edit(*this);
    rule->Create();
    frame->AddPoint(point);
    frame->AddSource(rule);
    KDocument::SetSelObject(point);
    edit.Done({SelectionChanged});
}

void KToolDrawCurve::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        SetIconCursor(kCursorNothing);
        return;
    }
    // The cursor is updated before the move is applied to the edited curve or to the moving point.
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kDrawCurveCursorKinds,
                  m_pEditCurve);
    const KPoint local = ToFrame(world);
    if (m_pEditCurve) {
        EditMove(local);
        return;
    }
    if (!m_arrPoint.empty()) {
        m_arrPoint.back()->x = local.x;
        m_arrPoint.back()->y = local.y;
        Refresh(0);
    }
}

void KToolDrawCurve::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // With a curve in hand: in rubber mode the curve is released, and a marked point is unmarked.
    // In any other mode a free point under the click is marked, or the curve is released when
    // there is none.
    if (m_pEditCurve) {
        if (m_nEditMode == kEditRubber) {
            ReleaseCurve();
        } else if (m_nEditMode == kEditMarked) {
            m_pDelPoint = nullptr;
            m_nEditMode = kEditIdle;
            Refresh(0);
        } else {
            const KPoint local = ToFrame(world);
            KPoint* free = FindCurveFreePointAt(m_pEditCurve, m_pView->GetKDC(), local.x, local.y);
            if (free) {
                m_pDelPoint = free;
                m_nEditMode = kEditMarked;
                Refresh(0);
            } else {
                ReleaseCurve();
            }
        }
        return;
    }
    // The count includes the moving point. Example: [A, p, M] finishes as the line A–p. For [A, B,
    // p, M] with p new, p is removed, leaving [A, B, M].
    const size_t n = m_arrPoint.size();
    if (n == 0) {
        if (KDocument::GetSelObjectCount() > 0) {
            KDocument::SetSelObject(nullptr);
            KCommand::SendCommand(SelectionChanged);
            Refresh(1);
        }
        return;
    }
    // Only a start point and the moving point: the drawing is cancelled.
    if (n <= 2) {
        Exit();
        return;
    }
    KPoint* lastPlaced = m_arrPoint[n - 2];
    // The drawing is finished when exactly two points are placed, or when the last one placed is a
    // point for which IsHeldByDataFrame is true.
    if (n == 3 || IsHeldByDataFrame(lastPlaced)) {
        m_bSnap = 0;
        AddToDocument();
        Exit();
        return;
    }
    // Otherwise the last point placed in space is undone, and both vectors shrink together.
    m_arrPoint.erase(m_arrPoint.end() - 2);
    m_arrType.erase(m_arrType.end() - 2);
    DropOwn(lastPlaced);
    Refresh(0);
}

// Building ---------------------------------------------------------------

int KToolDrawCurve::AddToDocument() {
    // Returns 1 whenever there is nothing to build.
    if (!IsUsable() || m_arrPoint.empty()) {
        return 1;
    }
    // The moving point is freed and removed before anything is built.
    DropOwn(m_arrPoint.back());
    m_arrPoint.pop_back();
    m_arrType.pop_back();
    KFrame* frame = KDocument::GetCurrFrame();
    if (m_arrPoint.size() == 2) {
        // Two points build a line only when the first passes IsHeldByDataFrame; otherwise nothing
        // is built.
        return IsHeldByDataFrame(m_arrPoint[0]) ? AddLine(frame) : 1;
    }
    if (m_arrPoint.size() >= 3) {
        AddCurve(frame);
    }
    return 1;
}

int KToolDrawCurve::AddLine(KFrame* frame) {
    KPoint* p0 = m_arrPoint[0];
    KPoint* p1 = m_arrPoint[1];
    // When the end passes IsHeldByDataFrame, a plain ruled line joins the two points and no value
    // is asked.
    if (IsHeldByDataFrame(p1)) {
        KToolEdit edit(*this);
        AddRuledLine(frame, p0, p1);
        edit.Done({});
        return 1;
    }
    if (m_bSnap) {
        return AddSnappedLine(frame);
    }
    std::vector<std::unique_ptr<KData>> values;
    values.push_back(std::make_unique<KData>("横向长度", kDataLength));
    values.push_back(std::make_unique<KData>("纵向长度", kDataLength));
    // The rule refers to both values before EditData fills them; AddLineEnd owns them and drops
    // them if entry is cancelled.
    auto rule = std::make_unique<KSourceXYLine>(p1, p0, values[0].get(), values[1].get());
    return AddLineEnd(frame, TakeOwn(p1), std::move(rule), std::move(values));
}

int KToolDrawCurve::AddSnappedLine(KFrame* frame) {
    KPoint* p0 = m_arrPoint[0];
    KPoint* p1 = m_arrPoint[1];
    double x = p1->x;
    double y = p1->y;
    // SnapDirection moves x and y to the snapped end and returns a code that chooses the rule
    // further down.
    const int code = SnapDirection(x, y, p0->x, p0->y, p1->x, p1->y);
    p1->x = x;
    p1->y = y;

    // Ending on a line (one made by a line rule) or a curve: the crossing
    // along the snapped direction, no value asked.
    auto q = std::make_unique<KPoint>(x, y);
    std::unique_ptr<KSource> crossing;
    // A KLine counts only when its rule is a KLineSource. Otherwise the polyline branch is
    // skipped, and the line falls through to value entry.
    if (m_pSnapObject && m_pSnapObject->GetObjectID() == KLine::kObjectID) {
        if (auto* lineRule = dynamic_cast<KLineSource*>(m_pSnapObject->GetSource())) {
            crossing = std::make_unique<KSourceDirectIntersectPoint>(
                q.get(), p0, lineRule->GetHeadPoint(), lineRule->GetTailPoint(), code);
        }
    } else if (auto* curve = dynamic_cast<KPolyline*>(m_pSnapObject)) {
        crossing = std::make_unique<KCurveXYInsectPointSource>(q.get(), curve, p0, code);
    }
    if (crossing) {
        return AddLineEnd(frame, std::move(q), std::move(crossing), {});
    }

    std::vector<std::unique_ptr<KData>> values;
    std::unique_ptr<KSource> rule;
    // A code of 1 or 2 gives an X-line rule and 4 or 8 a Y-line rule, each with one value; any
    // other code gives a 45-line rule.
    if (code == 1 || code == 2) {
        values.push_back(std::make_unique<KData>("横向长度", kDataLength));
        rule = std::make_unique<KSourceXLine>(p1, p0, values[0].get());
    } else if (code == 4 || code == 8) {
        values.push_back(std::make_unique<KData>("纵向长度", kDataLength));
        rule = std::make_unique<KSourceYLine>(p1, p0, values[0].get());
    } else {
        values.push_back(std::make_unique<KData>("长度", kDataLength));
        rule = std::make_unique<KSource45Line>(p1, p0, values[0].get());
    }
    return AddLineEnd(frame, TakeOwn(p1), std::move(rule), std::move(values));
}

int KToolDrawCurve::AddLineEnd(KFrame* frame, std::unique_ptr<KPoint> end,
                               std::unique_ptr<KSource> rule,
                               std::vector<std::unique_ptr<KData>> values) {
    // With one value, the second argument is null. A cancelled entry returns 0, and the unique_ptr
    // arguments then free the end, the rule and the values.
    if (!values.empty() &&
        !EditData(values[0].get(), values.size() > 1 ? values[1].get() : nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    // Create runs on the rule before the values, the end and the rule are added to the frame, all
    // inside one edit.
    rule->Create();
    for (auto& value : values) {
        frame->AddData(value.release());
    }
    KPoint* placed = end.release();  // the frame owns it and the rule from here
    frame->AddPoint(placed);
    frame->AddSource(rule.release());
    AddRuledLine(frame, m_arrPoint[0], placed);
    KDocument::SetSelObject(placed);
    edit.Done({SelectionChanged});
    return 1;
}

// Each point passing IsHeldByDataFrame is added to the current frame as itself. Each point placed
// in space gets a hidden point with a KCurveFreePointSource.
void KToolDrawCurve::AddCurve(KFrame* frame) {
    KToolEdit edit(*this);
    const size_t n = m_arrPoint.size();
    std::vector<KPoint*> points(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        if (IsHeldByDataFrame(m_arrPoint[i])) {
            points[i] = m_arrPoint[i];
            frame->AddPoint(points[i]);
        }
    }
    // A point placed in space becomes a hidden free point between the
    // nearest held points around it; the drawing begins and ends on held
    // points.
    KPoint* previous = nullptr;
    // previous is updated only by held points, and the later entries are still null, so both
    // neighbours are always held points. Example: [A, p, q, B] gives p and q the pair (A, B). When
    // no held point follows, next stays null.
    for (size_t i = 0; i < n; ++i) {
        if (points[i]) {
            previous = points[i];
            continue;
        }
        KPoint* next = nullptr;
        for (size_t j = i + 1; j < n && !next; ++j) {
            next = points[j];
        }
        auto* hidden = new KPoint(m_arrPoint[i]->x, m_arrPoint[i]->y);  // the frame owns both
        hidden->SetVisible(0);
        auto* rule = new KCurveFreePointSource(hidden, previous, next);
        frame->AddPoint(hidden);
        frame->AddSource(rule);
        points[i] = hidden;
    }
    // m_arrType has one entry per point because every change to m_arrPoint is made to both
    // vectors.
    KNewCurve curve = CreateCurvePolyline(points, m_arrType);
    curve.AddTo(frame);
    edit.Done({});
}

// Feedback -----------------------------------------------------------------

void KToolDrawCurve::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    KCoordScope coordinate(dc);
    KFrame::AttachCoord(dc, frame);
    KPenScope pen(dc, FeedbackColor(), KPen::kSolid, 1);
    KTextColorScope text(dc, FeedbackColor());
    // With a curve in hand: in rubber mode the curve and the drag line are drawn. Otherwise the
    // curve is drawn as selected, plus the deletion mark.
    if (m_pEditCurve) {
        if (m_nEditMode == kEditRubber) {
            m_pEditCurve->Draw(dc);
            const auto* from = m_arrTrack.AtAs<KPoint>(0);
            const auto* to = m_arrTrack.AtAs<KPoint>(1);
            if (from && to) {
                dc->DrawLine(from->x, from->y, to->x, to->y, 0, 0);
            }
            return;
        }
        m_pEditCurve->DrawSelect(dc);
        if (m_nEditMode == kEditMarked && m_pDelPoint) {
            // The mark: a box of 16 pixels around the point.
            const double half = kMarkHalfPixels / std::max(dc->LToDLen(1.0), 1e-9);
            const double x = m_pDelPoint->x;
            const double y = m_pDelPoint->y;
            dc->DrawLine(x - half, y - half, x + half, y - half, 0, 0);
            dc->DrawLine(x + half, y - half, x + half, y + half, 0, 0);
            dc->DrawLine(x + half, y + half, x - half, y + half, 0, 0);
            dc->DrawLine(x - half, y + half, x - half, y - half, 0, 0);
            dc->DrawCross(x, y);
        }
        return;
    }
    if (m_arrPoint.size() == 2) {
        const KPoint* p0 = m_arrPoint[0];
        const KPoint* p1 = m_arrPoint[1];
        // With snapping, the preview shows the snapped end that AddSnappedLine will use, not the
        // mouse position.
        if (!m_bSnap) {
            KFormula::DrawTextLine(dc, p0->x, p0->y, p1->x, p1->y, 0, 0);
            return;
        }
        double x = p1->x;
        double y = p1->y;
        SnapDirection(x, y, p0->x, p0->y, p1->x, p1->y);
        KFormula::DrawTextLine(dc, p0->x, p0->y, x, y, 0, 2);
        dc->DrawLine(p0->x, p0->y, x, y, 0, 0);
    } else if (m_arrPoint.size() > 2) {
        // Rebuilt on each draw from the live points, the moving one included.
        const KNewCurve preview = CreateCurvePolyline(m_arrPoint, m_arrType);
        preview.curve->Draw(dc);
    }
}

// Editing ------------------------------------------------------------------

void KToolDrawCurve::StartTrack(KPoint* tracked, const KPoint& local, int mode) {
    // The dragged point is added with Add and the press position with AddTemporary, so EditMove
    // finds the dragged point at index 0.
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_arrTrack.Add(tracked);
    m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
    m_nEditMode = mode;
}

void KToolDrawCurve::ReleaseCurve() {
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_pEditCurve = nullptr;
    m_pDelPoint = nullptr;
    m_nEditMode = kEditIdle;
    Refresh(1);
}

void KToolDrawCurve::EditPress(unsigned flags, const KPoint& local) {
    KPolyline* curve = m_pEditCurve;
    KDC* dc = m_pView->GetKDC();
    KFrame* data = KDocument::GetDataFrame();
    // The marked free point is deleted inside one edit. When deletion fails, the function returns
    // without Done.
    if (m_nEditMode == kEditMarked) {
        KToolEdit edit(*this);
        if (!DeleteCurveFreePoint(KDocument::GetTopLayer(), curve, m_pDelPoint)) {
            return;
        }
        KDocument::CreateAll(nullptr);
        edit.Done({});
        // The curve stays in hand, the mark gone.
        m_pEditCurve = curve;
        Refresh(1);
        return;
    }
    // Presses are handled only while idle; during a drag they are ignored.
    if (m_nEditMode != kEditIdle) {
        return;
    }
    if (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl)) {
        // FindCurvePointIndex gives a negative index when no curve point is under the click, and
        // then nothing is toggled.
        const int index = FindCurvePointIndex(curve, FindCurvePointAt(curve, dc, local.x, local.y));
        if (index >= 0) {
            ToggleCurvePointType(data, curve, index);
            KDocument::CreateAll(nullptr);
            SetModified();
            Refresh(1);
        }
        return;
    }
    // The order is sliding point first, then free point, then the curve line itself.
    if (KPoint* slip = FindSlipPointAt(data, curve, dc, local.x, local.y)) {
        StartTrack(slip, local, kEditSlipPoint);
    } else if (KPoint* free = FindCurveFreePointAt(curve, dc, local.x, local.y)) {
        StartTrack(free, local, kEditFreePoint);
    } else if (curve->PtIsOn(dc, local.x, local.y, KFrame::kPickTolerance)) {
        int segment = -1;
        int type = -1;
        GetCurveSegmentAt(segment, type, curve, dc, local.x, local.y);
        // Segment type 3 starts a weight drag, and 1 or 2 wait for a drag to insert a point; any
        // other type does nothing.
        if (type != 3 && type != 1 && type != 2) {
            return;
        }
        m_arrTrack.Clear(data);
        // The segment index and type are stored as the x and y of a temporary point.
        m_arrTrack.AddTemporary(std::make_unique<KPoint>(segment, type));
        m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_nEditMode = type == 3 ? kEditWeight : kEditInsertPending;
    } else {
        return;
    }
    Refresh(0);
}

void KToolDrawCurve::EditMove(const KPoint& local) {
    KFrame* data = KDocument::GetDataFrame();
    KPolyline* curve = m_pEditCurve;
    auto* tracked = m_arrTrack.AtAs<KPoint>(0);
    switch (m_nEditMode) {
    case kEditRubber:
        if (auto* end = m_arrTrack.AtAs<KPoint>(1)) {
            end->x = local.x;
            end->y = local.y;
        }
        break;
    // The first move after a segment press inserts the free point at the press position. Then it
    // becomes an ordinary free-point drag from the mouse.
    case kEditInsertPending: {
        const auto* pressed = m_arrTrack.AtAs<KPoint>(1);
        KPoint* inserted = InsertCurveFreePoint(KDocument::GetTopLayer(), curve,
                                                static_cast<int>(tracked->x), kNewPointType,
                                                pressed->x, pressed->y);
        m_arrTrack.Clear(data);
        if (!inserted) {
            m_nEditMode = kEditIdle;
            break;
        }
        SetModified();
        StartTrack(inserted, local, kEditFreePoint);
        break;
    }
    // The point's own rule data is refreshed before the curve entry and the curve rule are rebuilt
    // from it.
    case kEditFreePoint: {
        tracked->x = local.x;
        tracked->y = local.y;
        if (KSource* rule = tracked->GetSource()) {
            rule->CreateData();
        }
        const int index = FindCurvePointIndex(curve, tracked);
        if (index >= 0) {
            UpdateCurveFreePoint(data, curve, index);
            CurveRuleOf(curve)->Create();
        }
        SetModified();
        break;
    }
    case kEditSlipPoint:
        tracked->x = local.x;
        tracked->y = local.y;
        if (KSource* rule = tracked->GetSource()) {
            rule->CreateData();
            rule->Create();
        }
        SetModified();
        break;
    // The segment index stored at the press, less one, is passed; this mode refreshes fully and
    // returns early.
    case kEditWeight:
        ChangeCurveBesizerW(data, curve, static_cast<int>(tracked->x) - 1, local.x, local.y);
        if (KCurveSource* rule = CurveRuleOf(curve)) {
            rule->Create();
        }
        SetModified();
        Refresh(1);
        return;
    default:
        return;
    }
    Refresh(0);
}

std::unique_ptr<KSource> KToolDrawCurve::StandalonePointRule(KPoint* point) {
    // The default rule for a standalone point; a subclass can return another.
    return std::make_unique<KSourceBeginPoint>(point);
}

// Returning false sends every rubber release to the sliding-point test in OnLButtonUp.
bool KToolDrawCurve::EndCurveDrag(const KPoint&) { return false; }

void KToolDrawCurve::OnLButtonUp(unsigned, KDevicePoint, KPoint world) {
    if (!m_pEditCurve || !IsUsable()) {
        return;
    }
    if (m_nEditMode == kEditRubber && EndCurveDrag(ToFrame(world))) {
        m_nEditMode = kEditIdle;
        m_arrTrack.Clear(KDocument::GetDataFrame());
        Refresh(1);
        return;
    }
    if (m_nEditMode == kEditRubber) {
        const auto* from = m_arrTrack.AtAs<KPoint>(0);
        const auto* to = m_arrTrack.AtAs<KPoint>(1);
        // The drag length is measured in device pixels. Example: 3 units at 2 pixels per unit is
        // 6, which is over 5, so a sliding point is placed at the press and the curve is let go.
        const double dragged = m_pView->GetKDC()->LToDLen(
            KMath::Distance(from->x, from->y, to->x, to->y));
        if (dragged > kSlipDragPixels) {
            KFrame* frame = KDocument::GetCurrFrame();
            auto* point = new KPoint(from->x, from->y);  // the frame owns both
            auto* rule = new KCurveSlipPointSource(point, m_pEditCurve);
            frame->AddPoint(point);
            frame->AddSource(rule);
            rule->Create();
            SetModified();
            m_pEditCurve = nullptr;
        }
        m_nEditMode = kEditIdle;
        m_arrTrack.Clear(KDocument::GetDataFrame());
        Refresh(1);
        return;
    }
    // A release ends any drag. After a segment press with no move, nothing has been inserted, and
    // the document is recreated.
    if (m_nEditMode == kEditInsertPending || m_nEditMode == kEditFreePoint ||
        m_nEditMode == kEditSlipPoint || m_nEditMode == kEditWeight) {
        m_nEditMode = kEditIdle;
        m_arrTrack.Clear(KDocument::GetDataFrame());
        KDocument::CreateAll(nullptr);
        Refresh(1);
        KCommand::SendCommand(SelectionChanged);
        KCommand::SendCommand(ObjectsDragged);
    }
}

// Returns 1 on every path. Deletion happens only with a free point marked, or when the curve is
// idle and the prompt is confirmed.
int KToolDrawCurve::Delete() {
    KPolyline* curve = m_pEditCurve;
    KLayer* layer = KDocument::GetTopLayer();
    if (!curve || !layer || !KDocument::GetCurrFrame()) {
        return 1;
    }
    if (m_nEditMode == kEditMarked) {
        KToolEdit edit(*this);
        if (!DeleteCurveFreePoint(layer, curve, m_pDelPoint)) {
            return 1;
        }
        KDocument::CreateAll(nullptr);
        // m_sendDeletionCommands decides whether deletions are announced; the change is recorded
        // by Done in both cases.
        if (m_sendDeletionCommands) {
            edit.Done({ObjectDeleted, SelectionChanged});
        } else {
            edit.Done({});
        }
        m_pEditCurve = curve;  // still in hand, the mark gone
        Refresh(1);
        return 1;
    }
    if (m_nEditMode != kEditIdle || !KPrompt::Ask("是否删除选择曲线?", "删除")) {
        return 1;
    }
    KToolEdit edit(*this);
    KDeleteObject deleter;
    // The curve is deleted through a KDeleteObject set to the top layer, and then everything is
    // recreated.
    deleter.SetLayer(layer, 1);
    KCollect doomed{curve};
    deleter.DeleteObject(doomed);
    KDocument::CreateAll(nullptr);
    if (m_sendDeletionCommands) {
        edit.Done({ObjectDeleted, SelectionChanged});
    } else {
        edit.Done({});
    }
    return 1;
}
