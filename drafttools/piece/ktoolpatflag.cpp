/*
 * Adds, selects, edits, turns and deletes the marks of the current piece. A press on a mark
 * selects it, a press on a point adds a mark there, and a press elsewhere opens a box. The box
 * corners are kept in frame coordinates until the button is released, and then the marks inside
 * are selected. m_selection is handed to SelectAnnotation with each picked mark and is cleared
 * together with the document selection. Double clicks edit or turn the selected marks, while
 * Delete and SelectAll work on the document selection of the current piece.
 */
#include "drafttools/piece/ktoolpatflag.h"

#include <algorithm>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "platform/ui/kprompt.h"

KToolPATFlag::KToolPATFlag(KDocument* document, KScrollView* view) : KBaseTool(document, view) {}

KToolPATFlag::~KToolPATFlag() = default;

// Entering drops both the document selection and the tool's own list.
void KToolPATFlag::Enter() {
    ClearDocumentSelection();
    m_selection.clear();
    m_boxOpen = false;
    Refresh(1);
}

// Only the box is closed; the selected marks stay.
void KToolPATFlag::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_boxOpen = false;
    Refresh(1);
}

int KToolPATFlag::IsIdeal() {
    // Idle when there is no current frame or nothing is selected.
    return !KDocument::GetCurrFrame() || KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void KToolPATFlag::AddMark(KPattern* piece, KPoint* point) {
    // The undo state is saved before the piece's mark data changes.
    AutoUndoSave();
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    KPatternData& data = piece->GetPatternData();
    KFlagData* added = nullptr;
    // A point on the clean outline gets a notch and any other point an inner mark; each takes its
    // type from the system setting, or 0 when there is none.
    if (IsOnCleanOutline(piece, point->x, point->y)) {
        auto notch = std::make_unique<KOuterFlag>(point);
        notch->InitFlagType(setting ? setting->OuterNotchType : 0);
        // The raw pointer is taken before the unique_ptr moves into the piece data, which then
        // owns the mark.
        added = notch.get();
        data.AddOuterFlagData(std::move(notch));
    } else {
        auto mark = std::make_unique<KInnerFlag>(point);
        mark->InitFlagType(setting ? setting->InnerMarkType : 0);
        added = mark.get();
        data.AddInnerFlagData(std::move(mark));
    }
    // The mark's shape is built once it belongs to the piece, and then it alone is selected.
    added->Create();
    m_selection.clear();
    ClearDocumentSelection();
    SelectAnnotation(m_selection, added, false);
    FinishAnnotationChange(*this);
}

void KToolPATFlag::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // Inner marks are searched first, so where an inner mark and a notch both lie within the
    // tolerance the inner mark wins. Marks and points are searched at the world position, while
    // the box keeps the frame position.
    KFlagData* mark = piece->FindInnerFlag(dc, world.x, world.y, kAnnotationTolerance);
    if (!mark) {
        mark = piece->FindOuterFlag(dc, world.x, world.y, kAnnotationTolerance);
    }
    if (mark) {
        // The flags decide through IsToggleClick whether the mark is toggled.
        SelectAnnotation(m_selection, mark, IsToggleClick(flags));
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
        return;
    }
    if (auto* point = KPoint::Cast(
            piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr))) {
        AddMark(piece, point);
        return;
    }
    // Both corners start at the press, so a release without movement searches a box of zero size.
    m_boxOpen = true;
    m_anchor = local;
    m_moving = local;
    Refresh(0);
}

void KToolPATFlag::OnLButtonUp(unsigned flags, KDevicePoint, KPoint) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !m_boxOpen || !piece) {
        return;
    }
    // The corners are ordered so a box dragged in any direction works, and both are converted by
    // VLToG before the area search.
    KPoint low(std::min(m_anchor.x, m_moving.x), std::min(m_anchor.y, m_moving.y));
    KPoint high(std::max(m_anchor.x, m_moving.x), std::max(m_anchor.y, m_moving.y));
    KDC* dc = m_pView->GetKDC();
    KFrame::VLToG(piece, dc, low.x, low.y);
    KFrame::VLToG(piece, dc, high.x, high.y);
    std::vector<KObject*> found;
    // Inner marks and notches are gathered into one list that holds only marks, which the cast
    // below relies on.
    piece->FindInnerFlag(dc, low.x, low.y, high.x, high.y, found);
    piece->FindOuterFlag(dc, low.x, low.y, high.x, high.y, found);
    for (KObject* object : found) {
        SelectAnnotation(m_selection, static_cast<KFlagData*>(object), IsToggleClick(flags));
    }
    // Selection listeners are told only when the box caught a mark, but the box is closed and
    // repainted either way.
    if (!found.empty()) {
        KCommand::SendCommand(SelectionChanged);
    }
    m_boxOpen = false;
    Refresh(1);
}

void KToolPATFlag::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // The annotation cursor shows over a mark; elsewhere the hit cursor covers points, lines and
    // polylines.
    if (piece->FindInnerFlag(dc, world.x, world.y, kAnnotationTolerance) ||
        piece->FindOuterFlag(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(dc, world.x, world.y, piece,
                      KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline, nullptr);
    }
    if (m_boxOpen) {
        m_moving = ToFrame(world);
        Refresh(0);
    }
}

void KToolPATFlag::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right click first cancels an open box. Only with no box does it clear the selections, and
    // with nothing selected it does nothing.
    if (m_boxOpen) {
        Exit();
    } else if (!m_selection.empty() || KDocument::GetSelObjectCount() > 0) {
        m_selection.clear();
        ClearDocumentSelection();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

bool KToolPATFlag::EditSelected(int objectId) {
    // Only marks of the one kind go to the dialog; the flag tells it whether they are inner marks
    // (1) or notches (0).
    std::vector<KFlagData*> marks;
    for (KFlagData* mark : m_selection) {
        if (mark->GetObjectID() == objectId) {
            marks.push_back(mark);
        }
    }
    const int inner = objectId == KInnerFlag::kObjectID ? 1 : 0;
    // With no mark of that kind, or a dialog that is not confirmed, nothing is rebuilt or marked
    // modified.
    if (marks.empty() || !KUiService::Current().EditFlags(marks, inner)) {
        return false;
    }
    for (KFlagData* mark : marks) {
        mark->Create();
    }
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
    KCommand::SendCommand(SelectionChanged);
    return true;
}

void KToolPATFlag::TurnNotches(KObject* towards) {
    // A line or curve with a line-source rule aims the notches at the rule's head and tail points;
    // any other object is used itself, with no second reference.
    const auto* rule = dynamic_cast<const KLineSource*>(towards->GetSource());
    bool turned = false;
    for (KFlagData* mark : m_selection) {
        auto* notch = dynamic_cast<KOuterFlag*>(mark);
        // Inner marks in the selection are skipped.
        if (!notch) {
            continue;
        }
        if (rule) {
            notch->SetRefs(rule->GetHeadPoint(), rule->GetTailPoint());
        } else {
            notch->SetRefs(towards, nullptr);
        }
        notch->Create();
        turned = true;
    }
    // The document is marked modified only when at least one notch changed.
    if (turned && m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

void KToolPATFlag::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    KInnerFlag* inner = piece->FindInnerFlag(dc, world.x, world.y, kAnnotationTolerance);
    KOuterFlag* outer = piece->FindOuterFlag(dc, world.x, world.y, kAnnotationTolerance);
    // A double click on an already selected mark opens the dialog for that kind, with inner marks
    // checked first. On anything else, and with a selection, it turns the selected notches towards
    // the line or curve under the cursor. With no selection, or no line or curve hit, nothing is
    // repainted.
    if (inner && FindPtrIndex<KFlagData>(m_selection, inner) >= 0) {
        EditSelected(KInnerFlag::kObjectID);
    } else if (outer && FindPtrIndex<KFlagData>(m_selection, outer) >= 0) {
        EditSelected(KOuterFlag::kObjectID);
    } else if (!m_selection.empty()) {
        KObject* towards = piece->FindObject(dc, world.x, world.y,
                                             KFrame::kFindLine | KFrame::kFindPolyline, nullptr);
        if (!towards) {
            return;
        }
        TurnNotches(towards);
    } else {
        return;
    }
    Refresh(1);
}

int KToolPATFlag::Delete() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return 0;
    }
    // Only a current frame that is not a piece returns 0; every other early stop returns 1,
    // including an unusable tool, an empty selection or a declined prompt.
    if (!IsUsable() || KDocument::GetSelObjectCount() == 0 ||
        !KPrompt::Ask("是否删除选择标记?", "删除")) {
        return 1;
    }
    AutoUndoSave();
    std::vector<KObject*> marks;
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        KObject* object = KDocument::GetAtSelObject(i);
        // Null entries get id 0 and, like objects of other kinds, are not deleted.
        const int id = object ? object->GetObjectID() : 0;
        if (id == KInnerFlag::kObjectID || id == KOuterFlag::kObjectID) {
            marks.push_back(object);
        }
    }
    // Both selections are emptied before the marks are deleted.
    m_selection.clear();
    ClearDocumentSelection();
    DeleteAnnotations(*piece, marks);
    FinishAnnotationChange(*this);
    return 1;
}

int KToolPATFlag::SelectAll() {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return 1;
    }
    // The kind of the first selected object narrows the choice. If it is a notch only notches are
    // selected, and if it is an inner mark only inner marks are selected. With nothing selected,
    // or another kind first, both kinds are selected. For example, a selection starting with an
    // inner mark yields every inner mark of the piece and no notch.
    const KObject* first = KDocument::GetSelObjectCount() > 0 ? KDocument::GetAtSelObject(0) : nullptr;
    const int kind = first ? first->GetObjectID() : 0;
    KPatternData& data = piece->GetPatternData();
    ClearDocumentSelection();
    m_selection.clear();
    // Both checks read the kind taken before the selection was cleared.
    if (kind != KOuterFlag::kObjectID) {
        for (const auto& mark : data.GetInnerFlagA()) {
            m_selection.push_back(mark.get());
            AddToDocumentSelection(mark.get());
        }
    }
    if (kind != KInnerFlag::kObjectID) {
        for (const auto& notch : data.GetOuterFlagA()) {
            m_selection.push_back(notch.get());
            AddToDocumentSelection(notch.get());
        }
    }
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
    return 1;
}

void KToolPATFlag::OnDraw(KDC* dc) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece || !m_boxOpen) {
        return;
    }
    // The box is drawn dotted in the preview colour between the pressed corner and the mouse.
    KPreviewPen pen(dc, piece);
    KPenScope dotted(dc, KPreviewPen::Color(), KPen::kDot);
    dc->DrawBox(m_anchor.x, m_anchor.y, m_moving.x, m_moving.y);
}
