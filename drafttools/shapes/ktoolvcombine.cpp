/*
 * Collects two lists of segments for a V-combine figure and hands them to KVCOMBINEObject, which
 * fills two result polylines. On side 1, whole lines, whole curves or point-to-point parts go into
 * m_first. A right click moves to side 2 once m_first holds two or more, and further picks go into
 * m_second. A part is picked through m_picks as start point and band, optionally with a curve,
 * then an end point. Once side 2 holds the number of legs side 1 implies, the legs are oriented
 * and the shape is computed; the results show dotted until the next pick clears them.
 */
#include "drafttools/shapes/ktoolvcombine.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kvcombineobject.h"

namespace {


// The part of the curve between the two places, drawn.
void DrawCurvePart(KDC* dc, const KPolyline& curve, const KPoint& from, const KPoint& to) {
    // Nothing is drawn when InterceptPolyline finds no part between the two places.
    KPolyline part;
    if (curve.InterceptPolyline(from.x, from.y, to.x, to.y, part.m_x, part.m_y)) {
        part.Draw(dc);
    }
}

// The distance of the point from the member: its curve, or the unbounded
// line through its two points.
double AwayFrom(const KToolVCombine::VCOMBINELINE& member, const KPoint& point) {
    double x = point.x;
    double y = point.y;
    // A curve maps the point onto itself. A line member maps it onto the unbounded line through
    // its points, so a point beyond the ends is measured to the line's extension.
    if (member.curve) {
        member.curve->MapPoint(&x, &y);
    } else {
        KMath::MapPoint(x, y, point.x, point.y, member.first->x, member.first->y,
                        member.second->x, member.second->y);
    }
    return KMath::Distance(x, y, point.x, point.y);
}

}  // namespace

KToolVCombine::KToolVCombine(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    KToolVCombine::Enter();
}

KToolVCombine::~KToolVCombine() { KToolVCombine::Exit(); }

void KToolVCombine::EmptyLists() {
    m_first.clear();
    m_second.clear();
}

void KToolVCombine::EmptyResults() {
    m_firstResult.m_x.clear();
    m_firstResult.m_y.clear();
    m_secondResult.m_x.clear();
    m_secondResult.m_y.clear();
}

// Entering resets to side 1 and drops any selection, so every chain starts from nothing.
void KToolVCombine::Enter() {
    m_side = 1;
    EmptyResults();
    EmptyLists();
    m_picks.Clear();
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
}

void KToolVCombine::Exit() {
    if (!IsUsable()) {
        return;
    }
    EmptyResults();
    EmptyLists();
    m_picks.Clear();
    Refresh(1);
}

int KToolVCombine::IsIdeal() {
    if (!KDocument::GetCurrFrame()) {
        return 1;
    }
    return m_picks.IsEmpty() && KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void KToolVCombine::PickWhole(KObject* hit, const KPoint& local,
                              std::vector<VCOMBINELINE>& list) {
    // A point starts a part: it becomes the first pick and the rubber band follows the mouse. A
    // curve or a line is taken whole at once.
    if (auto* point = KPoint::Cast(hit)) {
        m_picks.Add(point);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (auto* curve = dynamic_cast<KPolyline*>(hit)) {
        const auto* rule = dynamic_cast<const KCurveSource*>(curve->GetSource());
        if (!rule || rule->GetPointSize() < 1) {
            return;  // no ends to read
        }
        // The curve's ends are its rule's head and tail points when set, otherwise the rule's
        // first and last points.
        KPoint* head = rule->GetHeadPoint() ? rule->GetHeadPoint() : rule->GetAtPoint(0);
        KPoint* tail = rule->GetTailPoint() ? rule->GetTailPoint()
                                            : rule->GetAtPoint(rule->GetPointSize() - 1);
        list.push_back({false, head, tail, curve});
        Refresh(0);
    } else if (const KLineSource* rule = LineRuleOf(hit)) {
        list.push_back({false, rule->GetHeadPoint(), rule->GetTailPoint(), nullptr});
        Refresh(0);
    }
}

void KToolVCombine::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    // Picks go to m_first on side 1 and to m_second on side 2.
    std::vector<VCOMBINELINE>& list = m_side == 1 ? m_first : m_second;
    auto find = [&](long kinds) {
        return frame->FindObject(m_pView->GetKDC(), world.x, world.y, kinds, nullptr);
    };
    if (m_picks.IsEmpty()) {
        KObject* hit = find(KFrame::kFindPointLineOrPolyline);
        if (!hit) {
            return;
        }
        if (!m_firstResult.m_x.empty()) {
            // A pick after a result starts a new chain.
            EmptyResults();
            EmptyLists();
        }
        PickWhole(hit, local, list);
    } else if (m_picks.Count() == 2) {
        KObject* hit = find(KFrame::kFindPoint | KFrame::kFindPolyline);
        if (auto* point = KPoint::Cast(hit)) {
            list.push_back({true, m_picks.AtAs<KPoint>(0), point, nullptr});
            m_picks.Clear();
            Refresh(0);
        } else if (auto* curve = dynamic_cast<KPolyline*>(hit)) {
            m_picks.Add(curve);
        }
    } else if (auto* point = KPoint::Cast(find(KFrame::kFindPoint))) {
        list.push_back({true, m_picks.AtAs<KPoint>(0), point, m_picks.AtAs<KPolyline>(1)});
        m_picks.Clear();
        Refresh(0);
    }
    // The figure is complete when side 2 holds 2m - 2 legs, for example 4 legs for 3 members or 6
    // for 4. It is then built and the tool returns to side 1.
    const size_t m = m_first.size();
    const size_t k = m_second.size();
    if (m_side == 2 && m_picks.IsEmpty() && ((m == 2 && k == 2) || k == 2 * m - 2)) {
        m_side = 1;
        AddToDocument();
        Refresh(0);
    }
}

void KToolVCombine::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), KFrame::kFindPointLineOrPolyline,
                  nullptr);
    // The band follows the mouse only while a start point is picked.
    if (m_picks.RubberBand()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolVCombine::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right click in the middle of a part abandons it and both lists, and returns to side 1.
    if (!m_picks.IsEmpty()) {
        m_side = 1;
        EmptyLists();
        m_picks.Clear();
        Refresh(0);
        return;
    }
    // On side 1 with no pending part, a shown result is cleared; otherwise two or more members
    // move the tool to side 2; otherwise the list is dropped. On side 2 both lists are dropped and
    // side 1 resumes.
    if (m_side == 1) {
        if (!m_firstResult.m_x.empty()) {
            EmptyResults();
            EmptyLists();
        } else if (m_first.size() > 1) {
            m_side = 2;
        } else {
            EmptyLists();
        }
    } else {
        EmptyLists();
        m_side = 1;
    }
    Refresh(1);
}

void KToolVCombine::_PrepareVCombine12(const VCOMBINELINE& m1, const VCOMBINELINE& m2,
                                       VCOMBINELINE& l1, VCOMBINELINE& l2) {
    // Both legs are turned so their first end is the one nearer their member. For example, d1 = 5
    // and d2 = 2 swap l1's ends. Equal distances keep the picked order.
    const double d1 = AwayFrom(m1, *l1.first);
    const double d2 = AwayFrom(m1, *l1.second);
    const double d3 = AwayFrom(m2, *l2.first);
    const double d4 = AwayFrom(m2, *l2.second);
    if (d1 > d2) {
        std::swap(l1.first, l1.second);
    }
    if (d4 < d3) {
        std::swap(l2.first, l2.second);
    }
}

void KToolVCombine::_PrepareVCombine() {
    // When every record on both sides is a point-to-point part, the ends stay as picked.
    auto isPart = [](const VCOMBINELINE& line) { return line.partFlag; };
    if (std::all_of(m_first.begin(), m_first.end(), isPart) &&
        std::all_of(m_second.begin(), m_second.end(), isPart)) {
        return;
    }
    // A two-member chain orients only the first two legs against its two members. A longer chain
    // pairs legs 2i and 2i + 1 with members i and i + 1 until either list runs out; 3 members and
    // 4 legs give i = 0 and 1.
    if (m_first.size() == 2) {
        if (m_second.size() >= 2) {
            _PrepareVCombine12(m_first[0], m_first[1], m_second[0], m_second[1]);
        }
        return;
    }
    for (size_t i = 0; i < m_second.size() / 2 && i + 1 < m_first.size(); ++i) {
        _PrepareVCombine12(m_first[i], m_first[i + 1], m_second[2 * i], m_second[2 * i + 1]);
    }
}

int KToolVCombine::AddToDocument() {
    _PrepareVCombine();
    // Each record becomes a fresh KVCOMBINELINE carrying its start, end and curve.
    auto listOf = [](const std::vector<VCOMBINELINE>& records) {
        KVCOMBINEObject::LineList lines;
        for (const VCOMBINELINE& record : records) {
            auto line = std::make_unique<KVCOMBINELINE>();
            line->start = record.first;
            line->end = record.second;
            line->curve = record.curve;
            lines.push_back(std::move(line));
        }
        return lines;
    };
    KVCOMBINEObject::LineList chain = listOf(m_first);
    KVCOMBINEObject::LineList legs = listOf(m_second);
    // A non-empty m_firstResult is what OnLButtonDown and OnRButtonDown read as a result being on
    // show.
    KVCOMBINEObject::_CreateVCombineShape(m_firstResult, m_secondResult, chain, legs);
    return 1;
}

void KToolVCombine::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // Curve members draw only the part between their ends, and the others draw a straight line.
    for (const auto* list : {&m_first, &m_second}) {
        for (const VCOMBINELINE& record : *list) {
            if (record.curve) {
                DrawCurvePart(dc, *record.curve, *record.first, *record.second);
            } else {
                dc->DrawLine(record.first->x, record.first->y, record.second->x,
                             record.second->y, 0, 0);
            }
        }
    }
    {
        KPenScope dotted(dc, KPreviewPen::Color(), KPen::kDot);
        m_firstResult.Draw(dc);
        m_secondResult.Draw(dc);
    }
    // The pending part runs from the start point to the band, along the picked curve when there is
    // one.
    const KPoint* start = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (!start || !band) {
        return;
    }
    if (const auto* curve = m_picks.AtAs<KPolyline>(1)) {
        DrawCurvePart(dc, *curve, *start, *band);
    } else {
        dc->DrawLine(start->x, start->y, band->x, band->y, 0, 0);
    }
}
