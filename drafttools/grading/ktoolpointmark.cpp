/*
 * Implements the point grading tool: a press on a piece point creates or selects a grading record,
 * a press on a selected record's axis handle turns its angles, a press on empty space starts a
 * selection box, and dragging a selected record's point onto another point copies its grading
 * there. The mouse handlers share m_state, the optional m_drag (press and current position) and
 * m_rotated, and each drag ends in EndDrag. m_selection is shared by the editor windows, drawing,
 * delete, copy and paste, with the last record as the copy source. The virtual Holders decides
 * which piece each selected record is drawn in and deleted from. Copy puts copies of the records
 * on the clipboard, and Paste writes them back through each record's Paste.
 */
#include "drafttools/grading/ktoolpointmark.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/values/kclipboard.h"
#include "core/model/values/kparamtype.h"
#include "core/model/values/kparamtypea.h"
#include "core/view/kviewcore.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/grading/ktoolautomark.h"
#include "frame/command/kcommandenum.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

namespace {

// Used only by SnapAngle, to lift negative angles into the positive range before snapping.
constexpr double kFullTurn = 6.28318530716;

// The records the clipboard holds, when it holds point grading in a count
// that fits the selection; empty otherwise.
std::vector<const KMPointData*> PastableEntries(KClipBoard* clipboard, size_t selected) {
    std::vector<const KMPointData*> entries;
    // An empty selection has nothing to paste onto and another clipboard format holds other data,
    // so both cases return empty without opening the clipboard.
    if (!clipboard || selected == 0 || clipboard->IsEmpty() || clipboard->GetFormat() != 1) {
        return entries;
    }
    clipboard->OpenClipBoard();
    const KPARAMTYPEA* data = clipboard->GetData();
    const int count = data->GetCount();
    // One entry pastes onto every selected record, otherwise the counts must match: with 3 records
    // selected, 1 or 3 entries are accepted and 2 leave the list empty.
    if (count == 1 || static_cast<size_t>(count) == selected) {
        for (int i = 0; i < count; ++i) {
            entries.push_back(
                static_cast<const KMPointData*>(data->GetAt(i)->GetPARANTYPE().objectValue));
        }
    }
    // The null check comes after closing, so the clipboard is closed on every path that opened it.
    clipboard->CloseClipBoard();
    // A single entry without an object discards the whole set, so Paste never reads a null source.
    if (std::find(entries.begin(), entries.end(), nullptr) != entries.end()) {
        entries.clear();
    }
    return entries;
}

}  // namespace

KToolPointMark::KToolPointMark(KDocument* document, KScrollView* view)
    : KBaseTool(document, view), m_editor(std::make_unique<KPointMarkEditor>()) {}

KToolPointMark::~KToolPointMark() = default;

// Example: -0.5 becomes 5.78 after the full turn, which is 3.68 quarters; trunc keeps 3, giving
// about 4.71.
double KToolPointMark::SnapAngle(double angle) {
    if (angle < 0) {
        angle += kFullTurn;
    }
    const double quarter = KMath::Radian(90);
    // trunc rounds toward zero, so a positive angle drops to the whole quarter at or below it and
    // never rounds up.
    return std::trunc(angle / quarter) * quarter;
}

KPattern* KToolPointMark::PointGradingPiece() {
    KPattern* piece = KToolAutoMark::CurrentGradingPiece();
    // A null piece yields method 0, so the function returns null when there is no current grading
    // piece. Only methods 1 and 4 return the piece.
    const int method = piece ? piece->GetMarkData().GetMarkMethod() : 0;
    return method == 1 || method == 4 ? piece : nullptr;
}

// Clears all drag, reference and selection state so nothing from an earlier use survives. The
// editor is filled only when a current frame exists.
void KToolPointMark::Enter() {
    m_editor->Create();
    m_editor->Show(1, 0);
    m_editor->SetTool(this);
    // Snapping always starts off; Shift toggles it while the tool is active.
    m_snap = false;
    m_drag.reset();
    m_pairStart = nullptr;
    m_selection.clear();
    m_rotated = nullptr;
    m_state = State::Idle;
    if (KDocument::GetCurrFrame()) {
        RefreshEditor();
    }
}

void KToolPointMark::Exit() {
    // The editor drops its layer and mark data before it is hidden, so it keeps no pointers into
    // the document after the tool leaves.
    m_editor->SetLayer(nullptr);
    m_editor->SetMarkData(nullptr);
    m_editor->Show(0, 0);
    m_drag.reset();
    m_pairStart = nullptr;
    m_selection.clear();
    m_rotated = nullptr;
    m_state = State::Idle;
    Refresh(1);
}

int KToolPointMark::IsIdeal() {
    // Returns 0 only while a current frame exists and a drag or a half-picked reference pair is in
    // progress; otherwise 1.
    return !KDocument::GetCurrFrame() || (!m_drag && !m_pairStart) ? 1 : 0;
}

void KToolPointMark::RefreshEditor() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    // Rebuilds the list from scratch. Clear comes first, then the layer and mark data are set,
    // then each selected record is added in selection order, and Update runs last.
    m_editor->Clear();
    m_editor->SetLayer(EditorLayer());
    m_editor->SetMarkData(piece ? &piece->GetMarkData() : nullptr);
    for (KMPointData* record : m_selection) {
        m_editor->AddItem(record);
    }
    m_editor->Update();
}

void KToolPointMark::RefreshEditorAndFocus() {
    RefreshEditor();
    FocusView();
}

void KToolPointMark::DataChanged(KMPointData* record) {
    // A record chosen in the editor replaces the whole selection; a null record simply empties it.
    m_selection.clear();
    if (record) {
        m_selection.push_back(record);
    }
    Refresh(1);
}

void KToolPointMark::SetModifiedFlag() {
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
}

std::unordered_map<const KMPointData*, KPattern*> KToolPointMark::Holders() const {
    std::unordered_map<const KMPointData*, KPattern*> holders;
    // Maps every selected record to the current piece without checking that the piece holds it.
    // When the current frame is not a pattern the map is empty, and OnDraw and Delete then skip
    // every record.
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return holders;
    }
    for (const KMPointData* record : m_selection) {
        holders.emplace(record, piece);
    }
    return holders;
}

KPoint* KToolPointMark::PointAt(KPattern* piece, const KPoint& world) const {
    // Both finders return null without a view. The hit test goes through the view's device
    // context, so the tolerance follows the view's scale.
    return m_pView ? KPoint::Cast(piece->FindObject(m_pView->GetKDC(), world.x, world.y,
                                                    KFrame::kFindPoint, nullptr))
                   : nullptr;
}

KPolyline* KToolPointMark::CurveAt(KPattern* piece, const KPoint& world) const {
    return m_pView ? dynamic_cast<KPolyline*>(piece->FindObject(
                         m_pView->GetKDC(), world.x, world.y, KFrame::kFindPolyline, nullptr))
                   : nullptr;
}

std::pair<KPattern*, KPoint*> KToolPointMark::PointUnder(KPattern* current,
                                                         const KPoint& world) const {
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    // Outside the all-pieces view, or without a layer, only the current piece is searched.
    if (KFrame::GetViewState() != kViewAllPieces || !layer) {
        KPoint* point = PointAt(current, world);
        // The piece half is null exactly when no point was found, so callers may test either half.
        return {point ? current : nullptr, point};
    }
    // The first visible piece in layer order that has a point there wins, even when the current
    // piece comes later and also has a point there.
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        if (!piece || !piece->GetVisible()) {
            continue;
        }
        if (KPoint* point = PointAt(piece, world)) {
            return {piece, point};
        }
    }
    return {nullptr, nullptr};
}

bool KToolPointMark::IsSelected(const KMPointData* record) const {
    return record && std::find(m_selection.begin(), m_selection.end(), record) != m_selection.end();
}

void KToolPointMark::MoveLast(KMPointData* record) {
    // Erasing before pushing keeps the selection free of duplicates and leaves the record last,
    // where CopyOnto takes its source.
    std::erase(m_selection, record);
    m_selection.push_back(record);
}

void KToolPointMark::EndDrag() {
    m_drag.reset();
    m_rotated = nullptr;
    m_state = State::Idle;
    Refresh(1);
}

// The press is tested in a fixed order: piece selection, reference picking, an unfinished drag,
// axis handles, piece points, and finally empty space.
void KToolPointMark::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    const bool control = (flags & KViewCore::kFlagControl) != 0;
    // When PATSelected reports true, the press only adjusts the selection. Without Control the
    // selection is emptied and the editor is rebuilt; with Control it is kept.
    if (PATSelected(world)) {
        if (!control) {
            m_selection.clear();
        }
        Refresh(1);
        if (PointGradingPiece() && !control) {
            RefreshEditorAndFocus();
        }
        return;
    }
    KPattern* piece = PointGradingPiece();
    if (!piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    // While picking references, every press goes to PickReference before any handle or point test.
    if (m_state == State::Reference) {
        PickReference(piece, world, local);
        return;
    }
    // A press that arrives while a drag is still open is ignored.
    if (m_drag) {
        return;
    }
    KMarkData& marks = piece->GetMarkData();
    KDC* dc = m_pView->GetKDC();
    if (!m_selection.empty()) {
        // Only handles of selected records count. The first match in this order wins, so an X end
        // beats a Y end, and either end beats the axis lines.
        const std::pair<KMPointData*, State> handles[] = {
            {marks.FindMPointXAData(dc, local.x, local.y, kTolerance), State::RotateX},
            {marks.FindMPointYAData(dc, local.x, local.y, kTolerance), State::RotateY},
            {marks.FindMPointXLAData(dc, local.x, local.y, kTolerance), State::RotateBoth},
            {marks.FindMPointYLAData(dc, local.x, local.y, kTolerance), State::RotateBoth},
        };
        for (const auto& [record, state] : handles) {
            if (IsSelected(record)) {
                m_rotated = record;
                // The first point keeps the starting X and Y angles and the second keeps the
                // press, so OnMouseMove measures the turn from the press.
                m_drag.emplace(KPoint(record->GetXAngle(), record->GetYAngle()), local);
                m_state = state;
                return;
            }
        }
    }
    KPoint* point = PointAt(piece, world);
    if (!point) {
        // Empty space starts a box with both corners at the press point.
        m_drag.emplace(local, local);
        m_state = State::Box;
        return;
    }
    const int index = marks.FindMPointData(point);
    if (index < 0) {
        // The undo state is saved before the record is added. The new record joins the existing
        // selection, its ownership moves into the mark data, and no drag starts.
        AutoUndoSave();
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        m_selection.push_back(record.get());
        marks.AddMPointData(std::move(record));
        SetModifiedFlag();
        RefreshEditorAndFocus();
        Refresh(1);
        return;
    }
    // An existing record becomes the last selected one and starts a copy drag; releasing over
    // another point copies its grading there.
    MoveLast(marks.GetAtMPointData(index));
    RefreshEditorAndFocus();
    m_drag.emplace(local, local);
    m_state = State::CopyDrag;
    Refresh(1);
}

// The cursor is chosen with the same handle priority as OnLButtonDown, and only afterwards is a
// drag updated.
void KToolPointMark::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? PointGradingPiece() : nullptr;
    if (!piece) {
        SetIconCursor(kCursorNothing);
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    KMarkData& marks = piece->GetMarkData();
    if (m_state == State::Reference) {
        SetIconCursor(dc, world.x, world.y, piece, 5, nullptr);
    } else if (IsSelected(marks.FindMPointXAData(dc, local.x, local.y, kTolerance))) {
        SetIconCursor(kCursorXEnd);
    } else if (IsSelected(marks.FindMPointYAData(dc, local.x, local.y, kTolerance))) {
        SetIconCursor(kCursorYEnd);
    } else if (IsSelected(marks.FindMPointXLAData(dc, local.x, local.y, kTolerance)) ||
               IsSelected(marks.FindMPointYLAData(dc, local.x, local.y, kTolerance))) {
        SetIconCursor(kCursorAxis);
    } else if (PointUnder(piece, world).second) {
        SetIconCursor(kCursorPoint);
    } else {
        SetIconCursor(dc, world.x, world.y, piece, 5, nullptr);
    }
    if (!m_drag) {
        return;
    }
    if (m_rotated) {
        const KPoint* at = m_rotated->GetPoint();
        const KPoint& press = m_drag->second;
        // The turn is the angle at the record's point between the press and the current position,
        // and it is added to both starting angles.
        const double turn = KMath::Angle(at->x, at->y, press.x, press.y, local.x, local.y);
        double x = m_drag->first.x + turn;
        double y = m_drag->first.y + turn;
        // Example: starting angles X 0 and Y 1.57 with a turn of 0.3 give 0.3 and 1.87; with
        // snapping these become 0 and 1.57.
        if (m_snap) {
            x = SnapAngle(x);
            y = SnapAngle(y);
        }
        // RotateX changes only X, RotateY only Y, and RotateBoth changes both angles.
        if (m_state != State::RotateY) {
            m_rotated->SetXAngle(x);
        }
        if (m_state != State::RotateX) {
            m_rotated->SetYAngle(y);
        }
        SetModifiedFlag();
    } else {
        // Box and copy drags only track their moving end.
        m_drag->second = local;
    }
    Refresh(0);
}

void KToolPointMark::OnLButtonUp(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? PointGradingPiece() : nullptr;
    // A reference pair also uses m_drag, but it is finished by the next press, so a release must
    // not end it.
    if (!m_drag || m_state == State::Reference) {
        return;
    }
    if (piece && m_state == State::CopyDrag) {
        CopyOnto(piece, world);
    } else if (piece && m_state == State::Box) {
        // min and max normalise the box, so a drag in any direction finds the same records. Found
        // records are added to the selection instead of replacing it.
        const KPoint& a = m_drag->first;
        const KPoint local = ToFrame(world);
        std::vector<KMPointData*> found;
        piece->GetMarkData().FindMPointData(found, std::min(a.x, local.x), std::min(a.y, local.y),
                                            std::max(a.x, local.x), std::max(a.y, local.y));
        for (KMPointData* record : found) {
            MoveLast(record);
        }
        EndDrag();
        RefreshEditorAndFocus();
        return;
    }
    EndDrag();
}

void KToolPointMark::CopyOnto(KPattern* current, const KPoint& world) {
    // The source is the last selected record. A drop onto the source's own point, or onto no
    // point, does nothing.
    const auto [piece, point] = PointUnder(current, world);
    KMPointData* source = m_selection.empty() ? nullptr : m_selection.back();
    if (!point || !source || point == source->GetPoint()) {
        return;
    }
    // piece is non-null here, because PointUnder pairs a found point with its piece.
    KMarkData& marks = piece->GetMarkData();
    const int index = marks.FindMPointData(point);
    uint32_t options = 0;
    double angle = 0;
    // Cancelling the dialog leaves both records untouched; a missing target record is created only
    // after the dialog is confirmed.
    if (!KUiService::Current().ChoosePointMarkCopy(options, angle)) {
        return;
    }
    KMPointData* target = index >= 0 ? marks.GetAtMPointData(index) : nullptr;
    if (!target) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        target = record.get();
        marks.AddMPointData(std::move(record));
    }
    // The dialog's angle is for pastes; a drag copies the axes as they are.
    target->Paste(source, options, 0.0);
    SetModifiedFlag();
}

void KToolPointMark::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? PointGradingPiece() : nullptr;
    if (!piece) {
        return;
    }
    // A right click during a drag only ends the drag.
    if (m_drag) {
        EndDrag();
        return;
    }
    // A right click on a point keeps the selection; elsewhere EmptySelectionOff decides.
    if (!PointAt(piece, world)) {
        EmptySelectionOff(piece, world);
    }
}

void KToolPointMark::EmptySelectionOff(KPattern* piece, const KPoint& world) {
    // A curve under the click also keeps the selection.
    if (!m_selection.empty() && !CurveAt(piece, world)) {
        m_selection.clear();
        Refresh(1);
        RefreshEditorAndFocus();
    }
}

void KToolPointMark::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    ToggleGraded();
}

void KToolPointMark::ToggleGraded() {
    // A second double click hides the graded pieces again. Showing them grades the current piece
    // through a temporary KToolAutoMark.
    if (m_showGraded) {
        m_showGraded = false;
        Refresh(1);
        return;
    }
    m_showGraded = true;
    KToolAutoMark grader(m_pDocument, m_pView);
    grader.CreateMark(dynamic_cast<KPattern*>(KDocument::GetCurrFrame()), 1, 1);
    Refresh(1);
}

void KToolPointMark::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Each Shift press flips snapping, so snapping stays on after the key is released.
    if (key == kKeyShift) {
        m_snap = !m_snap;
        Refresh(1);
    }
}

void KToolPointMark::OnKeyUp(unsigned key, unsigned, unsigned) {
    // Releasing Control hides the graded pieces.
    if (key == kKeyControl) {
        m_showGraded = false;
        Refresh(1);
    }
}

int KToolPointMark::Delete() {
    // Returns 1 on every path. An empty selection or a declined question changes nothing, not even
    // the undo state.
    if (!KDocument::GetCurrFrame() || m_selection.empty() ||
        !KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) {
        return 1;
    }
    AutoUndoSave();
    // The holders are found before any removal, because an override may search the pieces'
    // records.
    const auto holders = Holders();
    for (KMPointData* record : m_selection) {
        const auto holder = holders.find(record);
        // A record without a holder stays in its piece but still leaves the selection.
        if (holder != holders.end()) {
            holder->second->GetMarkData().RemoveMPointData(record);
        }
    }
    m_selection.clear();
    // The pair start is cleared and EndDrag drops m_rotated, so neither can refer to a removed
    // record.
    m_pairStart = nullptr;
    SetModifiedFlag();
    EndDrag();
    RefreshEditorAndFocus();
    return 1;
}

int KToolPointMark::SelectAll() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return 1;
    }
    const KMarkData& marks = piece->GetMarkData();
    // The selection is replaced by every record of the current piece, in stored order.
    m_selection.clear();
    for (int i = 0; i < marks.GetMPointDataCount(); ++i) {
        m_selection.push_back(marks.GetAtMPointData(i));
    }
    Refresh(1);
    RefreshEditorAndFocus();
    return 1;
}

void KToolPointMark::Copy() {
    KClipBoard* clipboard = KGlobalData::GetClipBoard();
    if (m_selection.empty() || !clipboard) {
        return;
    }
    // The entries own copies of the records' values, so that a paste after
    // the records were deleted or undone reads nothing freed.
    clipboard->OpenClipBoard();
    // The clipboard is emptied and its format set before adding, so it holds only this selection,
    // one entry per record in selection order.
    clipboard->EmptyData();
    clipboard->SetFormat(1);
    for (const KMPointData* record : m_selection) {
        auto entry = std::make_unique<KPARAMTYPE>();
        entry->SetObject(std::make_unique<KMPointData>(*record));
        clipboard->GetData()->Add(std::move(entry));
    }
    clipboard->CloseClipBoard();
}

int KToolPointMark::CanCopy() {
    return m_selection.empty() ? 0 : 1;
}

int KToolPointMark::CanPaste() {
    // Uses the same test as Paste, so the command is offered exactly when Paste would act.
    return PastableEntries(KGlobalData::GetClipBoard(), m_selection.size()).empty() ? 0 : 1;
}

void KToolPointMark::Paste() {
    const std::vector<const KMPointData*> entries =
        PastableEntries(KGlobalData::GetClipBoard(), m_selection.size());
    if (entries.empty()) {
        return;
    }
    uint32_t options = 0;
    double angle = 0;
    if (!KUiService::Current().ChoosePointMarkCopy(options, angle)) {
        return;
    }
    for (size_t i = 0; i < m_selection.size(); ++i) {
        // Example: with selection [A, B], entries [P, Q] give A from P and B from Q, while a
        // single entry [P] goes to both.
        m_selection[i]->Paste(entries[entries.size() == 1 ? 0 : i], options, angle);
    }
    SetModifiedFlag();
    // The selection itself is unchanged, so the editor only updates instead of being rebuilt.
    m_editor->Update();
    FocusView();
    Refresh(1);
}

int KToolPointMark::Command(unsigned command, unsigned, int32_t) {
    // Reset commands end any drag or picking before the selection is cleared.
    if (command == DocumentReset || command == LayerReplaced || command == ObjectDeleted) {
        // Records, points and the turned record may lie in pieces that are gone.
        m_drag.reset();
        m_pairStart = nullptr;
        m_rotated = nullptr;
        m_state = State::Idle;
    } else if (command < PatternsAdded || command > CurrPatternChanged) {
        return 1;
    }
    m_selection.clear();
    RefreshEditor();
    return 1;
}

// Drawing order: all records of the piece in the object colour, then the graded pieces if shown,
// then each selected record in the operation colour in its holder's coordinates, then the drag
// outline.
void KToolPointMark::OnDraw(KDC* dc) {
    KPattern* piece = IsUsable() ? PointGradingPiece() : nullptr;
    if (!piece || !dc) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const KColorRef operation = setting ? setting->OperationColor : KPreviewPen::kDefaultColor;
    // The outer scope restores the coordinates when drawing ends; the inner one resets them before
    // the selected records are drawn.
    KCoordScope coordinates(dc);
    {
        KCoordScope own(dc);
        KFrame::AttachCoord(dc, piece);
        const KMarkData& marks = piece->GetMarkData();
        {
            KPenScope pen(dc, setting ? setting->ObjectColor : 0);
            marks.DrawMPoint(dc);
        }
        if (m_showGraded) {
            KToolAutoMark::DrawGradedPieces(dc, marks, setting);
        }
    }
    KPenScope pen(dc, operation);
    KTextColorScope text(dc, operation);
    const auto holders = Holders();
    for (const KMPointData* record : m_selection) {
        const auto holder = holders.find(record);
        if (holder == holders.end()) {
            continue;
        }
        KCoordScope own(dc);
        KFrame::AttachCoord(dc, holder->second);
        record->Draw(dc, -1);
    }
    // Turn drags draw no line, because the moving handles already show the turn.
    if (!m_drag || m_rotated) {
        return;
    }
    // m_drag is stored in the current piece's frame (ToFrame), so its coordinates are attached
    // again before the outline is drawn.
    KFrame::AttachCoord(dc, piece);
    const KPoint& a = m_drag->first;
    const KPoint& b = m_drag->second;
    if (m_state == State::Box) {
        KPenScope dotted(dc, operation, KPen::kDot);
        dc->DrawLine(a.x, a.y, b.x, a.y, 0, 0);
        dc->DrawLine(b.x, a.y, b.x, b.y, 0, 0);
        dc->DrawLine(b.x, b.y, a.x, b.y, 0, 0);
        dc->DrawLine(a.x, b.y, a.x, a.y, 0, 0);
    } else {
        // Copy drags and reference pairs draw a line from the press to the current position.
        dc->DrawLine(a.x, a.y, b.x, b.y, 0, 2);
    }
}
