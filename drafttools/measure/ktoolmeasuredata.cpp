/*
 * Collects measurement picks from mouse clicks and turns them into a named measurement with a
 * source rule on the current frame. Clicks go through PickLength or PickAngle into m_arrObject,
 * whose last entry is the rubber band following the mouse. Finish moves each finished piece into
 * m_arrItem and empties the picks. OnDraw previews the finished items and the piece in progress
 * from these two lists. AddToDocument runs on a right click in length mode, or at once on the
 * third angle point; it asks for the name through the UI service, and Exit then drops all state.
 */
#include "drafttools/measure/ktoolmeasuredata.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/dialogs/kmeasureitem.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/label/kmeasuredatasource.h"

namespace {

constexpr long kMeasureDataCursorKinds = 7;

// Null when nothing is hit or the hit object is not a point.
KPoint* FindPoint(KFrame* frame, KDC* dc, const KPoint& at) {
    return KPoint::Cast(frame->FindObject(dc, at.x, at.y, KFrame::kFindPoint, nullptr));
}

// The part of the curve between the points nearest the two, as a polyline.
bool CurvePart(const KPolyline& curve, const KPoint& from, const KPoint& to, KPolyline& part) {
    // Cleared first so that a failed intercept leaves no old vertices behind; a part of a single
    // vertex also counts as failure.
    part.m_x.clear();
    part.m_y.clear();
    return curve.InterceptPolyline(from.x, from.y, to.x, to.y, part.m_x, part.m_y) &&
           part.m_x.size() > 1;
}

}  // namespace

KToolMeasureData::KToolMeasureData(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // The qualified call runs this class's Enter instead of dispatching virtually while the object
    // is still being built.
    KToolMeasureData::Enter();
}

KToolMeasureData::~KToolMeasureData() {
    m_arrObject.Clear(KDocument::GetDataFrame());
}

void KToolMeasureData::Enter() {
    m_arrObject.Clear(KDocument::GetDataFrame());
    m_arrItem.clear();
}

void KToolMeasureData::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_arrObject.Clear(KDocument::GetDataFrame());
    m_arrItem.clear();
    Refresh(1);
}

int KToolMeasureData::IsIdeal() {
    if (!KDocument::GetCurrFrame()) {
        return 1;
    }
    // A tool without a current frame is ideal; otherwise it is ideal only while nothing is picked
    // and nothing is selected.
    return m_arrObject.IsEmpty() && KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void KToolMeasureData::OnKeyDown(unsigned key, unsigned, unsigned) {
    // The mode switches only between pieces. All items must be lengths or all angles, because
    // OnDraw and AddToDocument read the mode once for the whole list.
    if (!m_arrObject.IsEmpty() || !m_arrItem.empty()) {
        return;
    }
    if (key == kKeyShift || key == kKeyControl) {
        m_bLength = m_bLength ? 0 : 1;
        Refresh(0);
    }
}

void KToolMeasureData::Finish(const KMeasureToolItem& item) {
    m_arrItem.push_back(item);
    m_arrObject.Clear(KDocument::GetDataFrame());
}

void KToolMeasureData::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    if (m_bLength) {
        PickLength(frame, dc, local);
    } else {
        PickAngle(frame, dc, local);
    }
}

void KToolMeasureData::PickLength(KFrame* frame, KDC* dc, const KPoint& local) {
    KPoint* point = FindPoint(frame, dc, local);
    // An empty list needs a point to start, and a click on nothing is ignored. After Add and
    // StartRubberBand the list holds the start and the band, so Count() is 2.
    if (m_arrObject.IsEmpty()) {
        if (point) {
            m_arrObject.Add(point);
            m_arrObject.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    KPoint* start = m_arrObject.AtAs<KPoint>(0);
    // With Count 2, a second point ends a straight distance. Otherwise a curve passing through the
    // start point is taken, and the end must then lie on that curve.
    if (m_arrObject.Count() == 2) {
        if (point) {
            Finish({{}, start, point, nullptr, nullptr, 1});
            Refresh(0);
            return;
        }
        auto* curve =
            dynamic_cast<KPolyline*>(frame->FindObject(dc, local.x, local.y, KFrame::kFindPolyline, nullptr));
        // The band is moved before the curve is added; the curve is read back at index 1, and the
        // list then counts 3.
        if (curve && start && curve->PtInLine(start->x, start->y)) {
            m_arrObject.MoveRubberBand(local.x, local.y);
            m_arrObject.Add(curve);
            Refresh(0);
        }
        return;
    }
    // With Count 3, the end point counts only if it lies on the picked curve; any other click
    // keeps the picks.
    auto* curve = m_arrObject.AtAs<KPolyline>(1);
    if (point && curve && curve->PtInLine(point->x, point->y)) {
        Finish({{}, start, point, nullptr, curve, 1});
        Refresh(0);
    }
}

void KToolMeasureData::PickAngle(KFrame* frame, KDC* dc, const KPoint& local) {
    KPoint* point = FindPoint(frame, dc, local);
    if (!point) {
        return;
    }
    // The vertex comes first, then the first arm point (Count() grows from 2 to 3), and the second
    // arm point finishes the angle.
    if (m_arrObject.IsEmpty()) {
        m_arrObject.Add(point);
        m_arrObject.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    if (m_arrObject.Count() == 2) {
        m_arrObject.Add(point);
        Refresh(0);
        return;
    }
    // Second is the arm point clicked last and Third the one clicked first. The angle is committed
    // at once, and Exit then drops the items, also after a cancelled name dialog.
    Finish({{}, m_arrObject.At(0), point, m_arrObject.At(1), nullptr, 1});
    AddToDocument();
    Exit();
}

void KToolMeasureData::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kMeasureDataCursorKinds,
                  nullptr);
    if (!m_arrObject.IsEmpty()) {
        // The band follows the mouse in frame coordinates, the same space the picks use.
        const KPoint local = ToFrame(world);
        m_arrObject.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolMeasureData::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right click does one thing: it cancels the piece in progress, or else commits the
    // collected items, or else clears the selection.
    if (!m_arrObject.IsEmpty()) {
        m_arrObject.Clear(KDocument::GetDataFrame());
        Refresh(1);
    } else if (!m_arrItem.empty()) {
        AddToDocument();
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolMeasureData::DrawLength(KDC* dc, KObject* first, KObject* second, KPolyline* curve) const {
    const auto* from = dynamic_cast<const KPoint*>(first);
    const auto* to = dynamic_cast<const KPoint*>(second);
    if (!from || !to) {
        return;
    }
    // Without a curve, the straight distance between the two points is drawn with its text.
    if (!curve) {
        KFormula::DrawTextLine(dc, from->x, from->y, to->x, to->y, 0, 2);
        return;
    }
    KPolyline part;
    // Nothing is drawn when the points give no curve part of at least two vertices.
    if (CurvePart(*curve, *from, *to, part)) {
        dc->DrawPolyline(part.m_x.data(), part.m_y.data(), static_cast<int>(part.m_x.size()), 0, 2);
        KFormula::DrawTextPolyline(dc, part, 0, 2);
    }
}

void KToolMeasureData::DrawAngle(KDC* dc, KObject* vertex, KObject* second, KObject* third) const {
    const auto* v = dynamic_cast<const KPoint*>(vertex);
    const auto* a = dynamic_cast<const KPoint*>(second);
    const auto* b = dynamic_cast<const KPoint*>(third);
    if (!v || !a) {
        return;
    }
    // With only the vertex and one arm, just that arm line is drawn with its text.
    if (!b) {
        KFormula::DrawTextLine(dc, v->x, v->y, a->x, a->y, 0, 2);
        return;
    }
    KFormula::DrawTextLine(dc, v->x, v->y, a->x, a->y, 0, 0);
    KFormula::DrawTextLine(dc, v->x, v->y, b->x, b->y, 0, 0);
    KFormula::DrawTextCircle(dc, v->x, v->y, a->x, a->y, b->x, b->y, 0, 2);
}

void KToolMeasureData::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if ((m_arrObject.IsEmpty() && m_arrItem.empty()) || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    for (const KMeasureToolItem& item : m_arrItem) {
        // Items are drawn in the current mode, which cannot have changed since they were picked.
        if (m_bLength) {
            DrawLength(dc, item.First, item.Second, item.Curve);
        } else {
            DrawAngle(dc, item.First, item.Second, item.Third);
        }
    }
    KObject* band = m_arrObject.RubberBand();
    // Count 2 draws from the first pick to the band. Count 3 draws along the curve at index 1 for
    // a length, or uses vertex, first arm and band for an angle.
    if (m_arrObject.Count() == 2) {
        if (m_bLength) {
            DrawLength(dc, m_arrObject.At(0), band, nullptr);
        } else {
            DrawAngle(dc, m_arrObject.At(0), band, nullptr);
        }
    } else if (m_arrObject.Count() == 3) {
        if (m_bLength) {
            DrawLength(dc, m_arrObject.At(0), band, m_arrObject.AtAs<KPolyline>(1));
        } else {
            DrawAngle(dc, m_arrObject.At(0), m_arrObject.At(1), band);
        }
    }
}

int KToolMeasureData::AddToDocument() {
    // Returns 1 on every path, including a cancelled name dialog, which leaves the items as they
    // were.
    if (!IsUsable() || m_arrItem.empty()) {
        return 1;
    }
    const KDataTypeEnum type = m_bLength ? kDataLength : kDataAngle;
    std::vector<KMeasureItem> items;
    for (const KMeasureToolItem& item : m_arrItem) {
        KMeasureItem record;
        record.First = item.First;
        record.Second = item.Second;
        record.Third = item.Third;
        record.Curve = m_bLength ? item.Curve : nullptr;
        // Angles carry no curve and a sign of 1 into the dialog.
        record.Sign = m_bLength ? item.Sign : 1;
        items.push_back(record);
    }
    std::string name;
    if (!KUiService::Current().EditMeasureData(type, items, name)) {
        return 1;
    }
    // The edited records are copied back over the shorter of the two lists; curve and sign are
    // copied only for lengths.
    for (size_t i = 0; i < items.size() && i < m_arrItem.size(); ++i) {
        KMeasureToolItem& item = m_arrItem[i];
        item.First = items[i].First;
        item.Second = items[i].Second;
        item.Third = items[i].Third;
        if (m_bLength) {
            item.Curve = items[i].Curve;
            item.Sign = items[i].Sign;
        }
    }
    // The edit object brackets the changes below and is finished by Done with the two
    // notifications.
    KToolEdit edit(*this);
    auto measure = std::make_unique<KMeasureData>(name, type);
    auto rule = std::make_unique<KMeasureDataSource>(measure.get());
    for (const KMeasureToolItem& item : m_arrItem) {
        if (!m_bLength) {
            rule->AddSrc(item.First);
            rule->AddSrc(item.Second);
            rule->AddSrc(item.Third);
            continue;
        }
        KData sign(kDataGeneric);
        sign.SetValue(item.Sign);
        // Each length source gets one sign constant. A straight item adds First, Second and two
        // copies of the sign; a curve item adds First, Second, Curve and three copies.
        const int parents = item.Curve ? 3 : 2;
        rule->AddSrc(item.First);
        rule->AddSrc(item.Second);
        if (item.Curve) {
            rule->AddSrc(item.Curve);
        }
        for (int i = 0; i < parents; ++i) {
            rule->AddConstData(sign);
        }
    }
    rule->Create();
    KFrame* frame = KDocument::GetCurrFrame();
    // Ownership of the measurement and then of the rule passes to the frame; built stays valid for
    // the selection.
    KMeasureData* built = measure.release();
    frame->AddMeasureData(built);
    frame->AddSource(rule.release());
    KDocument::SetSelObject(built);
    edit.Done({SelectionChanged, MeasureAdded});
    // The simple data list is rebuilt only when a system data library exists.
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
    return 1;
}
