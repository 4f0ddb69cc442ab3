/*
 * Builds a rectangle from two presses, or from a line and one press. An empty list takes either a
 * new tool-owned first corner (free start) or an existing point or line from the frame, and then a
 * rubber band. The second press fixes the far corner: a different existing point, or the rubber
 * point moved to the click. Then AddToDocument and Exit follow. AddToDocument chooses between
 * AddOnLine and AddOnPoint by the first pick's type. Each builder creates its points, values and
 * rules in unique_ptrs, returns 0 on a cancelled dialog before any edit, and only then hands
 * ownership to the frame.
 */
#include "drafttools/drafting/dtooldrawbox.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/values/kdata.h"
#include "core/view/kviewcore.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/axis/ksource2px.h"
#include "rules/axis/ksource2py.h"
#include "rules/axis/ksourcexline.h"
#include "rules/axis/ksourceyline.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

constexpr long kBoxCursorKinds = 7;

// The line moved across itself so that it passes through m: its two ends.
void MovedLine(const KLine& line, const KPoint& m, KPoint& first, KPoint& second) {
    const KPoint foot = FootOnLine(line, m);
    first = KPoint(line.x1 + m.x - foot.x, line.y1 + m.y - foot.y);
    second = KPoint(line.x2 + m.x - foot.x, line.y2 + m.y - foot.y);
}

}  // namespace

DToolDrawBox::DToolDrawBox(KDocument* document, KScrollView* view) : KBaseTool(document, view) {
    // A qualified call, so this class's Enter runs; in a constructor a derived override would not
    // run anyway.
    DToolDrawBox::Enter();
}

DToolDrawBox::~DToolDrawBox() { DToolDrawBox::Exit(); }

void DToolDrawBox::Enter() {
    m_arrObject.Clear(KDocument::GetDataFrame());
    m_bFreeStart = 0;
}

void DToolDrawBox::Exit() {
    m_arrObject.Clear(KDocument::GetDataFrame());
    m_bFreeStart = 0;
    if (IsUsable()) {
        Refresh(1);
    }
}

int DToolDrawBox::IsIdeal() {
    // Not ideal while a frame is current and there are picks or a selection.
    if (KDocument::GetCurrFrame() &&
        (!m_arrObject.IsEmpty() || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void DToolDrawBox::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    if (m_arrObject.IsEmpty()) {
        // Shift or Ctrl forces a free start even over an existing point.
        if (frame->IsEmpty() || (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl))) {
            StartFree(local);
            return;
        }
        // Points are searched before lines.
        KObject* picked = frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr);
        if (!picked) {
            picked = frame->FindObject(dc, local.x, local.y, KFrame::kFindLine, nullptr);
        }
        // The frame's own object is added, not a copy; a press on nothing starts nothing.
        if (picked) {
            m_arrObject.Add(picked);
            m_arrObject.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    // With a free start the list is [first corner, rubber]; the rubber point moved to the click
    // becomes the far corner.
    if (m_bFreeStart) {
        m_arrObject.MoveRubberBand(local.x, local.y);
    } else if (m_arrObject.AtAs<KPoint>(0)) {
        KPoint* corner = KPoint::Cast(frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr));
        // Pressing the first corner again, or empty space, uses the click itself as the far
        // corner.
        if (corner && corner != m_arrObject.At(0)) {
            m_arrObject.Add(corner);  // the second corner, before the moving point
        } else {
            m_arrObject.MoveRubberBand(local.x, local.y);
        }
    }
    AddToDocument();
    // Exit runs whatever AddToDocument returns, so a cancelled dialog also drops the picks.
    Exit();
}

void DToolDrawBox::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kBoxCursorKinds,
                  nullptr);
    if (!m_arrObject.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_arrObject.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void DToolDrawBox::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_arrObject.IsEmpty()) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void DToolDrawBox::StartFree(const KPoint& local) {
    m_arrObject.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
    m_arrObject.StartRubberBand(local.x, local.y);
    m_bFreeStart = 1;
}

void DToolDrawBox::HandOver(KFrame* frame, KPoint* point) {
    // Release hands back the list's ownership, and the returned pointer is released so the point
    // is not deleted; points the list did not make go to AddPoint directly.
    if (m_arrObject.Owns(point)) {
        m_arrObject.Release(point).release();  // the frame owns it from here
    }
    frame->AddPoint(point);
}

int DToolDrawBox::AddToDocument() {
    // Count includes the rubber point, so a first pick alone already gives 2.
    if (m_arrObject.Count() < 2) {
        return 0;
    }
    if (!IsUsable()) {
        return 1;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    return m_arrObject.AtAs<KLine>(0) ? AddOnLine(frame) : AddOnPoint(frame);
}

int DToolDrawBox::AddOnPoint(KFrame* frame) {
    // Index 1 is the picked far corner or, failing that, the rubber point.
    KPoint* p1 = m_arrObject.AtAs<KPoint>(0);
    KPoint* p2 = m_arrObject.AtAs<KPoint>(1);
    // c1 takes p2's x and p1's y, and c2 the reverse: p1 (0,0) and p2 (4,3) give c1 (4,0) and c2
    // (0,3).
    auto c1 = std::make_unique<KPoint>(p2->x, p1->y);
    auto c2 = std::make_unique<KPoint>(p1->x, p2->y);
    std::vector<std::unique_ptr<KData>> values;
    std::vector<std::unique_ptr<KSource>> rules;
    // A first corner that the data frame does not hold gets a KSourceBeginPoint rule.
    if (!IsHeldByDataFrame(p1)) {
        rules.push_back(std::make_unique<KSourceBeginPoint>(p1));
    }
    // A far corner held by the data frame fixes both sizes, so c1 and c2 are ruled from p1 and p2
    // and nothing is asked. Otherwise the two lengths rule c1 and c2 from p1, and p2 is ruled from
    // them.
    if (IsHeldByDataFrame(p2)) {
        rules.push_back(std::make_unique<KSource2Px>(c1.get(), p1, p2));
        rules.push_back(std::make_unique<KSource2Py>(c2.get(), p1, p2));
    } else {
        values.push_back(std::make_unique<KData>("横向长度", kDataLength));
        values.push_back(std::make_unique<KData>("纵向长度", kDataLength));
        rules.push_back(std::make_unique<KSourceXLine>(c1.get(), p1, values[0].get()));
        rules.push_back(std::make_unique<KSourceYLine>(c2.get(), p1, values[1].get()));
        rules.push_back(std::make_unique<KSource2Px>(p2, c2.get(), c1.get()));
        // On cancel, the unique_ptrs free the values, rules and corners together, so no rule is
        // left pointing at a freed corner.
        if (!EditData(values[0].get(), values[1].get())) {
            return 0;
        }
    }
    KToolEdit edit(*this);
    // Rules are created inside the edit, before any object reaches the frame.
    for (const auto& rule : rules) {
        rule->Create();
    }
    KPoint* corner1 = c1.release();  // the frame owns the corners from here
    KPoint* corner2 = c2.release();
    for (KPoint* point : {p1, p2, corner1, corner2}) {
        HandOver(frame, point);
    }
    for (auto& value : values) {
        frame->AddData(value.release());
    }
    for (auto& rule : rules) {
        frame->AddSource(rule.release());
    }
    // The four sides run p1, c1, p2, c2 and back to p1.
    AddRuledLine(frame, p1, corner1);
    AddRuledLine(frame, corner1, p2);
    AddRuledLine(frame, p2, corner2);
    AddRuledLine(frame, corner2, p1);
    KDocument::SetSelObject(corner1);
    KDocument::AddSelObject(corner2);
    edit.Done({SelectionChanged});
    return 1;
}

int DToolDrawBox::AddOnLine(KFrame* frame) {
    const KLine* side = m_arrObject.AtAs<KLine>(0);
    const KLineSource* rule = LineRuleOf(side);
    // A line without a line rule returns 1 and builds nothing.
    if (!rule) {
        return 1;
    }
    KPoint* head = rule->GetHeadPoint();
    KPoint* tail = rule->GetTailPoint();
    KPoint first;
    KPoint second;
    MovedLine(*side, *m_arrObject.RubberBand(), first, second);
    auto q1 = std::make_unique<KPoint>(first.x, first.y);
    auto q2 = std::make_unique<KPoint>(second.x, second.y);
    auto v1 = std::make_unique<KData>("长度", kDataLength);
    auto v2 = std::make_unique<KData>("长度", kDataLength);
    // Each new end is ruled against the head-to-tail line, one at the head and one at the tail,
    // each with its own value.
    auto r1 = std::make_unique<KSourceVertPoint>(q1.get(), head, tail, head, v1.get());
    auto r2 = std::make_unique<KSourceVertPoint>(q2.get(), head, tail, tail, v2.get());
    // The single length entered is for both ends; cancelling returns 0 before the edit, and the
    // unique_ptrs free everything.
    if (!EditData(v1.get(), nullptr)) {
        return 0;
    }
    *v2 = *v1;  // the same length, two separate values
    KToolEdit edit(*this);
    r1->Create();
    r2->Create();
    KPoint* end1 = q1.release();  // the frame owns everything from here
    KPoint* end2 = q2.release();
    frame->AddPoint(end1);
    frame->AddPoint(end2);
    frame->AddData(v1.release());
    frame->AddData(v2.release());
    frame->AddSource(r1.release());
    frame->AddSource(r2.release());
    // The two legs and the far side; the picked line is the fourth side.
    AddRuledLine(frame, head, end1);
    AddRuledLine(frame, tail, end2);
    AddRuledLine(frame, end1, end2);
    KDocument::SetSelObject(end1);
    KDocument::AddSelObject(end2);
    edit.Done({SelectionChanged});
    return 1;
}

void DToolDrawBox::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* m = m_arrObject.RubberBand();
    if (!m || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    if (const auto* p1 = m_arrObject.AtAs<KPoint>(0)) {
        // With p1 (0,0) and m (4,3), the labelled sides are (0,0)-(4,0) and (4,0)-(4,3), and the
        // plain ones close the box through (0,3).
        KFormula::DrawTextLine(dc, p1->x, p1->y, m->x, p1->y, 0, 2);
        KFormula::DrawTextLine(dc, m->x, p1->y, m->x, m->y, 0, 2);
        dc->DrawLine(m->x, m->y, p1->x, m->y, 0, 0);
        dc->DrawLine(p1->x, m->y, p1->x, p1->y, 0, 0);
    } else if (const auto* side = m_arrObject.AtAs<KLine>(0)) {
        KPoint first;
        KPoint second;
        MovedLine(*side, *m, first, second);
        // The legs run from the picked line's ends to the moved ends, and the last line is the far
        // side.
        dc->DrawLine(side->x1, side->y1, first.x, first.y, 0, 0);
        dc->DrawLine(side->x2, side->y2, second.x, second.y, 0, 0);
        dc->DrawLine(first.x, first.y, second.x, second.y, 0, 0);
    }
}
