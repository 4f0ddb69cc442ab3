/*
 * Runs the dividers tool as a pick sequence held in m_picks, with the rubber band kept last. Left
 * clicks extend the picks, and OnDraw previews the pending result from the picks and the pointer.
 * When a sequence is complete, OnLButtonDown calls AddToDocument and then Exit. AddToDocument
 * chooses BuildDivision or BuildLength by m_mode and the pick count. Both ask for values through
 * KNewPoint, open a KToolEdit only after the entry is accepted, add the new points to the current
 * frame and make them the selection. Keys, clicks and the right button change m_mode and m_parts
 * between picks; Exit resets m_parts but keeps m_mode.
 */
#include "drafttools/points/ktooldividers.h"

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/points/knewpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/curvepoint/kcurvepartpointsource.h"
#include "rules/curvepoint/kcurveradianpointsource.h"
#include "rules/divide/ksourcepartpoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/rotate/ksourcecyclometerpoint.h"

namespace {

// Search radius passed to FindPoint for the first pick only; later picks rely on FindObject's own
// matching.
constexpr double kFirstPointTolerance = 4;
// Key codes of the digit characters: subtracting the code of zero gives the digit, so key 53 gives
// 5 parts; the digit 1 lies outside the range, so a key never sets fewer than 2 parts.
constexpr unsigned kKeyTwo = 50;
constexpr unsigned kKeyNine = 57;
constexpr unsigned kKeyZero = 48;

}  // namespace

KToolDividers::KToolDividers(KDocument* document, KScrollView* view)
    : KPickTool(document, view) {
    // The qualified call runs this class's Enter, so the picks, m_parts and m_mode start at their
    // initial values.
    KToolDividers::Enter();
}

KToolDividers::~KToolDividers() = default;

void KToolDividers::Enter() {
    m_picks.Clear(KDocument::GetDataFrame());
    m_parts = 2;
    m_mode = kModeDivision;
}

void KToolDividers::Exit() {
    if (!IsUsable()) {
        return;
    }
    // m_parts returns to 2 but m_mode is kept, so a tool switched to length mode stays there for
    // the next sequence; only Enter resets the mode.
    m_picks.Clear(KDocument::GetDataFrame());
    m_parts = 2;
    Refresh(1);
}

void KToolDividers::OnKeyDown(unsigned key, unsigned, unsigned) {
    // The mode switches only before the second pick, while the picks are at most [P0, R]; later
    // picks already depend on the mode.
    if ((key == kKeyShift || key == kKeyControl) && m_picks.Count() <= 2) {
        m_mode = m_mode == kModeDivision ? kModeLength : kModeDivision;
        Refresh(0);
    } else if (key >= kKeyTwo && key <= kKeyNine && m_mode == kModeDivision &&
               m_picks.Count() <= 3) {
        // Digits apply only in division mode and up to [P0, c, R], before the end point on a curve
        // is picked; pressing 7 (code 55) gives 7 parts.
        m_parts = static_cast<int>(key - kKeyZero);
        Refresh(0);
    }
}

void KToolDividers::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    const int n = m_picks.Count();
    if (n == 0) {
        // The first pick must be a point near the click, and any other click leaves the tool idle;
        // the rubber band starts at the click in frame coordinates.
        if (KPoint* first = frame->FindPoint(dc, world.x, world.y, kFirstPointTolerance)) {
            m_picks.Add(first);
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    // The point under the click is looked up once, before the mode is tested, and both branches
    // use it.
    KPoint* q = KPoint::Cast(frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    if (m_mode == kModeDivision) {
        // With three picks, At(1) is the curve held through P0, and a point must lie on it to
        // become P1.
        KPolyline* held = AsCurve(m_picks.At(1));
        if (q) {
            // A point completes [P0, P1, R] or [P0, c, P1, R]; the build follows at once, and Exit
            // resets the picks.
            if (n == 2 || (n == 3 && held && held->PtInLine(q->x, q->y))) {
                m_picks.Add(q);
                AddToDocument();
                Exit();
            }
            return;  // a point off the held curve is ignored
        }
        if (n == 2) {
            const KPoint* first = m_picks.AtAs<KPoint>(0);
            KPolyline* curve = AsCurve(frame->FindObject(dc, world.x, world.y, KFrame::kFindPolyline, nullptr));
            // A curve is held only when it passes through P0, since the division runs along it
            // from P0.
            if (curve && curve->PtInLine(first->x, first->y)) {
                m_picks.Add(curve);
                Refresh(0);
                return;
            }
        }
        // Reached by any click that picks neither an accepted point nor such a curve, also while a
        // curve is held; N can therefore grow past 9, the largest value the keys give.
        ++m_parts;  // a click on empty space adds a step
        Refresh(0);
        return;
    }
    // In length mode, a point X waits for one more click, which only places the rubber band that
    // BuildLength takes as the start position; a line or curve X builds at once.
    if (n == 2) {
        if (q) {
            m_picks.Add(q);
            Refresh(0);
            return;
        }
        KObject* target = frame->FindObject(dc, world.x, world.y, KFrame::kFindLineOrPolyline, nullptr);
        // A line gives the rule its ends through its straight-line rule.
        if (!target || (!AsCurve(target) && !GetStraightRule(target))) {
            return;
        }
        m_picks.Add(target);
    }
    // Reached with [P0, X, R]: either a line or curve just added, or a point X on the following
    // click, whose object is not picked.
    AddToDocument();
    Exit();
}

void KToolDividers::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_picks.IsEmpty()) {
        // The right button first takes back a step: with N = 4, two right clicks give 3 and then
        // 2, and a third ends the sequence.
        if (m_mode == kModeDivision && m_parts > 2) {
            --m_parts;
            Refresh(0);
        } else {
            Exit();
        }
    } else {
        // With nothing picked, the right button only empties the selection.
        ClearSelection();
    }
}

void KToolDividers::DrawStep(KDC* dc, double px, double py, double qx, double qy) {
    // The arc's centre is derived from the chord length d alone, with offsets d/2 and -d, so each
    // arc scales with its step; a chord of 10 gives offsets 5 and -10.
    const double d = KMath::Distance(px, py, qx, qy);
    double cx = 0;
    double cy = 0;
    KMath::Displacement(cx, cy, px, py, qx, qy, d / 2, -d);
    dc->DrawCircle(cx, cy, px, py, qx, qy, 0, 0);
}

void KToolDividers::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* r = m_picks.RubberBand();
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    if (!r || !first || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const int n = m_picks.Count();
    if (m_mode == kModeLength) {
        if (n == 2) {
            // With [P0, R] the radius to the pointer is shown; with a point X ([P0, X, R]) both
            // radii meeting at the pointer are shown.
            dc->DrawLine(first->x, first->y, r->x, r->y, 2, 2);
        } else if (const KPoint* x = m_picks.AtAs<KPoint>(1)) {
            dc->DrawLine(first->x, first->y, r->x, r->y, 0, 2);
            dc->DrawLine(x->x, x->y, r->x, r->y, 0, 2);
        }
        return;
    }
    if (n == 2) {
        KPoint previous(first->x, first->y);
        // In the straight preview, the i-th point lies i/N of the way from P0 to R; P0 (0, 0), R
        // (9, 0) and N = 3 give (3, 0) and (6, 0), with arcs over 0 to 3, 3 to 6 and 6 to 9.
        for (int i = 1; i < m_parts; ++i) {
            const KPoint d(first->x + i * (r->x - first->x) / m_parts,
                           first->y + i * (r->y - first->y) / m_parts);
            dc->DrawPoint(d.x, d.y, 0);
            DrawStep(dc, previous.x, previous.y, d.x, d.y);
            previous = d;
        }
        DrawStep(dc, previous.x, previous.y, r->x, r->y);
        return;
    }
    const KPolyline* curve = AsCurve(m_picks.At(1));
    KPolyline part;
    // The curve preview is the part of the held curve between P0 and the pointer; no part, or a
    // part of fewer than two vertices, draws nothing.
    if (!curve || curve->InterceptPolyline(first->x, first->y, r->x, r->y, part.m_x, part.m_y) ==
                      0 ||
        part.m_x.size() < 2) {
        return;
    }
    dc->DrawPolyline(part.m_x.data(), part.m_y.data(), static_cast<int>(part.m_x.size()), 0, 2);
    KPoint previous(first->x, first->y);
    for (int i = 1; i < m_parts; ++i) {
        KPoint d;
        // Points are placed by the ratio i/N along the part, and the last step ends at the part's
        // last vertex rather than at the pointer.
        part.MapScalePoint(&d.x, &d.y, static_cast<double>(i) / m_parts, 1);
        dc->DrawPoint(d.x, d.y, 0);
        DrawStep(dc, previous.x, previous.y, d.x, d.y);
        previous = d;
    }
    DrawStep(dc, previous.x, previous.y, part.m_x.back(), part.m_y.back());
}

int KToolDividers::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    const int n = m_picks.Count();
    // Division needs P1 second to last, as in [P0, P1, R] or [P0, c, P1, R]; [P0, c, R] fails this
    // test and falls to the ending below.
    if (m_mode == kModeDivision && (n == 3 || n == 4) && m_picks.AtAs<KPoint>(n - 2)) {
        return BuildDivision();
    }
    // [P0, X, R], with X a point, a line or a curve.
    if (m_mode == kModeLength && n == 3) {
        return BuildLength();
    }
    // Nothing to build: completes as a build would.
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    m_pDocument->SetModifiedFlag(1);
    return 1;
}

int KToolDividers::BuildDivision() {
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* p0 = m_picks.AtAs<KPoint>(0);
    KPolyline* curve = AsCurve(m_picks.At(1));
    // P1 sits just before the rubber band in both division layouts; curve is null for a straight
    // segment.
    KPoint* p1 = m_picks.AtAs<KPoint>(m_picks.Count() - 2);
    // The i-th of N division points, its ratio written as the fraction.
    const auto divisionPoint = [&](int i, bool withOffset) {
        KNewPoint built(0, 0);
        KData* ratio = built.AddValue("比例", kDataNumber);
        ratio->InitValue(static_cast<double>(i) / m_parts, 1);
        // The ratio keeps its text as a fraction: i = 2 of N = 5 stores 0.4 with the text 2/5.
        ratio->SetData(std::to_string(i) + "/" + std::to_string(m_parts));
        if (!withOffset) {
            if (curve) {
                built.SetRule(
                    std::make_unique<KCurvePartPointSource>(built.get(), p0, p1, curve, ratio));
            } else {
                built.SetRule(std::make_unique<KSourcePartPoint>(built.get(), p0, p1, ratio));
            }
            return built;
        }
        KData* offset = built.AddValue("偏移", kDataLength);
        offset->InitValue(0, 1);
        if (curve) {
            built.SetRule(std::make_unique<KCurvePartPointSource>(built.get(), p0, p1, curve,
                                                                   ratio, offset));
        } else {
            built.SetRule(std::make_unique<KSourcePartPoint>(built.get(), p0, p1, ratio, offset));
        }
        return built;
    };
    std::vector<KPoint*> made;
    std::unique_ptr<KToolEdit> edit;
    // With N = 2, one point is built with ratio 1/2 and offset 0, and its values are asked first;
    // a cancelled entry returns 0 before any edit is opened or anything is added.
    if (m_parts == 2) {
        KNewPoint built = divisionPoint(1, true);
        if (!built.Ask(*this)) {
            return 0;
        }
        edit = std::make_unique<KToolEdit>(*this);
        frame->AddPoint(p0);
        frame->AddPoint(p1);
        made.push_back(built.AddTo(frame));
    } else {
        // With N above 2 nothing is asked, and the N - 1 points are created from their rules at
        // once; N = 4 gives the ratios 1/4, 2/4 and 3/4.
        edit = std::make_unique<KToolEdit>(*this);
        frame->AddPoint(p0);
        frame->AddPoint(p1);
        for (int i = 1; i < m_parts; ++i) {
            KNewPoint built = divisionPoint(i, false);
            built.rule->Create();
            made.push_back(built.AddTo(frame));
        }
    }
    // The new points become the whole selection before the edit is completed.
    KDocument::RemoveAllSelObject();
    for (KPoint* point : made) {
        KDocument::AddSelObject(point);
    }
    edit->Done({SelectionChanged});
    return 1;
}

int KToolDividers::BuildLength() {
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* p0 = m_picks.AtAs<KPoint>(0);
    KObject* x = m_picks.At(1);
    const KPoint* r = m_picks.RubberBand();
    // The new point starts at the rubber band, where the last click left it.
    KNewPoint built(r->x, r->y);
    KPoint* otherEnd = nullptr;
    // With a point X the rule takes two lengths, one for P0 and one for X; the two values share
    // one name.
    if (KPoint* second = KPoint::Cast(x)) {
        KData* r0 = built.AddValue("长度", kDataLength);
        KData* rx = built.AddValue("长度", kDataLength);
        built.SetRule(std::make_unique<KSourceCyclometerPoint>(built.get(), p0, second, r0, rx));
        otherEnd = second;
    } else if (const KLineSource* line = GetStraightRule(x)) {
        KData* length = built.AddValue("长度", kDataLength);
        built.SetRule(std::make_unique<KSourceRadianPoint>(built.get(), p0, line->GetHeadPoint(),
                                                           line->GetTailPoint(), length));
    } else if (KPolyline* curve = AsCurve(x)) {
        KData* length = built.AddValue("长度", kDataLength);
        built.SetRule(std::make_unique<KCurveRadianPointSource>(built.get(), p0, curve, length));
    } else {
        // Any other X builds nothing and returns 0.
        return 0;
    }
    if (!built.Ask(*this)) {
        return 0;
    }
    KToolEdit edit(*this);
    KPoint* added = built.AddTo(frame);
    // P0 is added to the frame only when X is a line or curve; ruled lines join the new point to
    // P0 and, for a point X, to X as well.
    if (!otherEnd) {
        frame->AddPoint(p0);
    }
    AddRuledLine(frame, p0, added);
    if (otherEnd) {
        AddRuledLine(frame, otherEnd, added);
    }
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(added);
    edit.Done({SelectionChanged});
    return 1;
}
