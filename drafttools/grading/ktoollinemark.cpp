/*
 * Lets the user draw, select, drag and delete line grading records on the current piece and keeps
 * the line editor in step. State allows one gesture at a time: Drawing uses m_temporary as the
 * start and end of a new line, DragHead and DragTail move one end of m_dragged, and DragLine
 * shifts the whole line by the mouse's motion. m_selection belongs to m_selectionPiece and is
 * dropped when another frame becomes current; RefreshEditor refills the editor from it.
 */
#include "drafttools/grading/ktoollinemark.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/grading/ktoolautomark.h"
#include "frame/command/kcommandenum.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

KToolLineMark::KToolLineMark(KDocument* document, KScrollView* view)
    : KBaseTool(document, view), m_editor(std::make_unique<KLineMarkEditor>()) {}

KToolLineMark::~KToolLineMark() = default;

KPattern* KToolLineMark::LineGradingPiece() {
    KPattern* piece = KToolAutoMark::CurrentGradingPiece();
    // Only pieces graded by method 2 take line records; with any other method the handlers do
    // nothing.
    return piece && piece->GetMarkData().GetMarkMethod() == 2 ? piece : nullptr;
}

void KToolLineMark::Enter() {
    m_editor->Create();
    m_editor->Show(1, 0);
    m_editor->SetTool(this);
    if (auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame())) {
        m_editor->SetMarkData(&piece->GetMarkData());
    }
    m_snap = true;
    m_temporary.reset();
    m_selection.clear();
    m_dragged = nullptr;
    m_state = State::Idle;
}

void KToolLineMark::Exit() {
    m_editor->SetMarkData(nullptr);
    m_editor->Show(0, 0);
    m_temporary.reset();
    m_selection.clear();
    m_dragged = nullptr;
    m_state = State::Idle;
    Refresh(1);
}

int KToolLineMark::IsIdeal() {
    // The tool is idle when there is no current frame or no gesture in progress.
    return !KDocument::GetCurrFrame() || !m_temporary ? 1 : 0;
}

int KToolLineMark::Command(unsigned command, unsigned, int32_t) {
    // Only document reset, layer replacement and object deletion drop the gesture and the
    // selection; the selection's record pointers are not kept across them.
    if (command != DocumentReset && command != LayerReplaced && command != ObjectDeleted) {
        return 1;
    }
    m_temporary.reset();
    m_selection.clear();
    m_selectionPiece = nullptr;
    m_dragged = nullptr;
    m_state = State::Idle;
    RefreshEditor();
    return 1;
}

// The editor's edited record becomes the only selected record, tied to the current frame; a null
// record just clears the selection.
void KToolLineMark::DataChanged(KMLineData* record) {
    m_selection.clear();
    if (record) {
        m_selection.push_back(record);
        m_selectionPiece = KDocument::GetCurrFrame();
    }
    Refresh(1);
}

void KToolLineMark::SetModifiedFlag() {
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

bool KToolLineMark::IsSelected(const KMLineData* record) const {
    return record && std::find(m_selection.begin(), m_selection.end(), record) != m_selection.end();
}

// With snapping on, GetRelativePositon adjusts the end relative to the fixed point; with it off,
// the end is used as is.
KPoint KToolLineMark::Snapped(const KPoint& fixed, const KPoint& end) const {
    KPoint snapped(end.x, end.y);
    if (m_snap) {
        KMath::GetRelativePositon(&snapped.x, &snapped.y, fixed.x, fixed.y, end.x, end.y);
    }
    return snapped;
}

void KToolLineMark::RefreshEditor() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    m_editor->Clear();
    m_editor->SetMarkData(piece ? &piece->GetMarkData() : nullptr);
    for (KMLineData* record : m_selection) {
        m_editor->AddItem(record);
    }
    m_editor->Update();
}

void KToolLineMark::RefreshEditorAndFocus() {
    RefreshEditor();
    FocusView();
}

void KToolLineMark::DropForeignSelection() {
    // Once another frame is current, the selection is cleared and the editor refilled, so later
    // hits never act on another piece's records.
    if (!m_selection.empty() && m_selectionPiece != KDocument::GetCurrFrame()) {
        m_selection.clear();
        RefreshEditor();
    }
}

void KToolLineMark::EndDrag() {
    m_temporary.reset();
    m_dragged = nullptr;
    m_state = State::Idle;
    Refresh(1);
}

void KToolLineMark::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // The foreign selection is dropped even when the click switched pieces, and such a click goes
    // no further.
    const bool switchedPiece = PATSelected(world);
    DropForeignSelection();
    if (switchedPiece) {
        return;
    }
    KPattern* piece = LineGradingPiece();
    if (!piece) {
        return;
    }
    m_selectionPiece = piece;
    const KPoint local = ToFrame(world);
    KMarkData& marks = piece->GetMarkData();
    KDC* dc = m_pView->GetKDC();
    // Second press while drawing: a line shorter than kMinLength device units is discarded.
    // Otherwise it is added as one undo step and selected, its pointer taken before ownership
    // moves into the mark data.
    if (m_state == State::Drawing && m_temporary) {
        const auto [start, end] = *m_temporary;
        if (dc->LToDLen(KMath::Distance(start.x, start.y, end.x, end.y)) < kMinLength) {
            EndDrag();
            return;
        }
        AutoUndoSave();
        auto record = std::make_unique<KMLineData>();
        record->SetPoint1(start);
        record->SetPoint2(end);
        m_selection.push_back(record.get());
        marks.AddMLineData(std::move(record));
        SetModifiedFlag();
        EndDrag();
        RefreshEditorAndFocus();
        return;
    }
    // While a drag is in progress, further presses are ignored until the button comes up.
    if (m_temporary) {
        return;
    }
    if (!m_selection.empty()) {
        // Handles are tried head, tail, then line, and only on selected records, so a press near a
        // selected end drags that end even when a line body is also hit.
        const std::pair<KMLineData*, State> handles[] = {
            {marks.FindMLineHeadData(dc, local.x, local.y, kTolerance), State::DragHead},
            {marks.FindMLineTailData(dc, local.x, local.y, kTolerance), State::DragTail},
            {marks.FindMLineLineData(dc, local.x, local.y, kTolerance), State::DragLine},
        };
        for (const auto& [record, state] : handles) {
            if (!IsSelected(record)) {
                continue;
            }
            m_dragged = record;
            m_state = state;
            // For an end drag the first point holds the end's old position; for a line drag it
            // holds the press point, the anchor that OnMouseMove measures motion from.
            const KPoint before = state == State::DragHead   ? record->GetPoint1()
                                  : state == State::DragTail ? record->GetPoint2()
                                                             : local;
            m_temporary.emplace(before, local);
            return;
        }
    }
    // A press on a line adds it to the selection, moved to the end if it was already there,
    // instead of starting a new line.
    if (KMLineData* record = marks.FindMLineLineData(dc, local.x, local.y, kTolerance)) {
        std::erase(m_selection, record);
        m_selection.push_back(record);
        Refresh(1);
        RefreshEditorAndFocus();
        return;
    }
    // A press on empty space starts a line at that point; the next press finishes it.
    m_temporary.emplace(local, local);
    m_state = State::Drawing;
}

void KToolLineMark::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? LineGradingPiece() : nullptr;
    if (!piece) {
        SetIconCursor(kCursorNothing);
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    const KMarkData& marks = piece->GetMarkData();
    // The cursor shows a line hit first, even on an unselected line, and only then a selected end.
    if (marks.FindMLineLineData(dc, local.x, local.y, kTolerance)) {
        SetIconCursor(kCursorLine);
    } else if (IsSelected(marks.FindMLineHeadData(dc, local.x, local.y, kTolerance))) {
        SetIconCursor(kCursorHead);
    } else if (IsSelected(marks.FindMLineTailData(dc, local.x, local.y, kTolerance))) {
        SetIconCursor(kCursorTail);
    } else {
        SetIconCursor(kCursorNothing);
    }
    if (!m_temporary) {
        return;
    }
    switch (m_state) {
    case State::Drawing: m_temporary->second = Snapped(m_temporary->first, local); break;
    // A dragged end snaps relative to the record's other end, which stays fixed.
    case State::DragHead: m_dragged->SetPoint1(Snapped(m_dragged->GetPoint2(), local)); break;
    case State::DragTail: m_dragged->SetPoint2(Snapped(m_dragged->GetPoint1(), local)); break;
    case State::DragLine: {
        // The motion since the last event moves both ends and the anchor moves with it: moves of
        // (2,0) then (3,1) shift the line by (5,1) in total.
        const double dx = local.x - m_temporary->first.x;
        const double dy = local.y - m_temporary->first.y;
        const KPoint head = m_dragged->GetPoint1();
        const KPoint tail = m_dragged->GetPoint2();
        m_dragged->SetPoint1(KPoint(head.x + dx, head.y + dy));
        m_dragged->SetPoint2(KPoint(tail.x + dx, tail.y + dy));
        m_temporary->first = local;
        break;
    }
    case State::Idle: break;
    }
    // Each drag step marks the document modified; drawing does not mark it until the line is
    // added.
    if (m_dragged) {
        SetModifiedFlag();
    }
    Refresh(0);
}

void KToolLineMark::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    // Drawing continues past button-up; only drags end there.
    if (m_dragged) {
        EndDrag();
    }
}

void KToolLineMark::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !LineGradingPiece()) {
        return;
    }
    DropForeignSelection();
    if (m_temporary) {
        EndDrag();  // a dragged end or line stays where it went
    } else if (!m_selection.empty()) {
        // Without a gesture, a right click deselects everything.
        m_selection.clear();
        Refresh(1);
        RefreshEditorAndFocus();
    }
}

void KToolLineMark::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Either modifier key toggles snapping on each press; it is not held.
    if (key == kKeyControl || key == kKeyShift) {
        m_snap = !m_snap;
        Refresh(0);
    }
}

int KToolLineMark::Delete() {
    DropForeignSelection();
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece || m_selection.empty() || !KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) {
        return 1;
    }
    AutoUndoSave();
    // All selected records are removed in one undo step, and the selection is cleared afterwards.
    for (const KMLineData* record : m_selection) {
        piece->GetMarkData().RemoveMLineData(record);
    }
    m_selection.clear();
    SetModifiedFlag();
    EndDrag();
    RefreshEditorAndFocus();
    return 1;
}

int KToolLineMark::SelectAll() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return 1;
    }
    const KMarkData& marks = piece->GetMarkData();
    m_selection.clear();
    m_selectionPiece = piece;
    // The selection takes every record of the piece, but the editor is filled without AddItem
    // calls.
    for (int i = 0; i < marks.GetMLineDataCount(); ++i) {
        m_selection.push_back(marks.GetAtMLineData(i));
    }
    Refresh(1);
    // The editor lists every line of the piece when none is added.
    m_editor->Clear();
    m_editor->SetMarkData(&piece->GetMarkData());
    m_editor->Update();
    FocusView();
    return 1;
}

void KToolLineMark::OnDraw(KDC* dc) {
    KPattern* piece = IsUsable() ? LineGradingPiece() : nullptr;
    if (!piece || !dc) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    KCoordScope coordinates(dc);
    KFrame::AttachCoord(dc, piece);
    {
        KPenScope pen(dc, setting ? setting->ObjectColor : 0);
        piece->GetMarkData().DrawMLine(dc);
    }
    const KColorRef operation = setting ? setting->OperationColor : KPreviewPen::kDefaultColor;
    KPenScope pen(dc, operation);
    KTextColorScope text(dc, operation);
    // Selected records are highlighted only on the piece they belong to.
    if (m_selectionPiece == piece) {
        for (const KMLineData* record : m_selection) {
            record->Draw(dc);
        }
    }
    if (m_state == State::Drawing && m_temporary) {
        const auto [start, end] = *m_temporary;
        // The preview uses the same kMinLength test as the finishing press, so a line too short to
        // be added is not drawn.
        if (dc->LToDLen(KMath::Distance(start.x, start.y, end.x, end.y)) >= kMinLength) {
            KMLineData drawn;
            drawn.SetPoint1(start);
            drawn.SetPoint2(end);
            drawn.Draw(dc);
        }
    }
}
