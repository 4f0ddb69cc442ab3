/*
 * The default selection tool picks objects by click or by box, drags points and edits annotations.
 * m_arrTrack holds the tool's temporaries: empty when idle, or exactly two points while a gesture
 * runs. In a box the points are the two corners. In a drag they are the point's start position and
 * the pointer. m_bDragPoint tells the two gestures apart, and m_bMoved records whether a drag has
 * actually moved anything. A press starts either gesture, mouse moves update the second temporary,
 * and the box closes on the next press while a drag ends on release. Double-click edits selected
 * annotations on a piece, and Delete and SelectAll act on the document's selection.
 */
#include "drafttools/select/ktooldefault.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/ksource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "drafttools/base/ktooledit.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "pattern/model/kshrinkdata.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"
#include "platform/ui/kprompt.h"

namespace {


// Linear scan of the document's selection list, so each call costs one pass over the selection.
bool IsSelected(const KObject* object) {
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KDocument::GetAtSelObject(i) == object) {
            return true;
        }
    }
    return false;
}

// The selected objects of the annotation kind, in selection order.
template <class T>
std::vector<T*> SelectedOf(int objectId) {
    // The static_cast relies on objectId being the kind's own id, so that every matching object
    // really is a T.
    std::vector<T*> found;
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        KObject* object = KDocument::GetAtSelObject(i);
        if (object && object->GetObjectID() == objectId) {
            found.push_back(static_cast<T*>(object));
        }
    }
    return found;
}

}  // namespace

// Enter only resets the state, so a new tool starts idle with no track and no repaint.
KToolDefault::KToolDefault(KDocument* document, KScrollView* view) : KBaseTool(document, view) {
    Enter();
}

// The track's temporaries go with it; the view may be going too, so nothing
// is repainted here.
KToolDefault::~KToolDefault() = default;

// No repaint here, unlike Exit, so it can be called from the constructor.
void KToolDefault::Enter() {
    m_bDragPoint = false;
    m_bMoved = false;
    m_arrTrack.Clear(KDocument::GetDataFrame());
}

// Does nothing when the tool is unusable. Otherwise it drops any box or drag under way and
// repaints fully so that a rubber box disappears.
void KToolDefault::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_bDragPoint = false;
    m_bMoved = false;
    Refresh(1);
}

// Returns 0 while a frame is current and either a gesture is under way or something is selected.
// Without a current frame it is always 1.
int KToolDefault::IsIdeal() {
    if (KDocument::GetCurrFrame() && (!m_arrTrack.IsEmpty() || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void KToolDefault::Repaint() {
    Refresh(1);
}

// Returns the current frame as a piece only when the view's select mode is on and the frame's id
// is 1. Every annotation feature of this tool is gated by this.
KPattern* KToolDefault::PieceInPieceMode() {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!KFrame::GetViewSelectMode() || !frame || frame->GetFrameID() != 1) {
        return nullptr;
    }
    return static_cast<KPattern*>(frame);
}

// Kinds are tried in a fixed order and the first hit wins, so an inner flag hides an outer flag, a
// symbol and the rest at the same spot.
KObject* KToolDefault::FindAnnotation(KPattern& piece, double x, double y) const {
    KDC* dc = m_pView->GetKDC();
    const KPatternData& data = piece.GetPatternData();
    const int tol = kAnnotationTolerance;
    if (KObject* found = data.FindInnerFlagData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindOuterFlagData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindFlagLineData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindSymbolData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindZhiKouLineData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindNetData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindShrinkData(dc, x, y, tol)) return found;
    if (KObject* found = data.FindPlyData(dc, x, y, tol)) return found;
    return data.FindPleateData(dc, x, y, tol);
}

// With Shift or Control the object is toggled: its first occurrence is removed, or it is appended
// if absent. Without them it becomes the only selected object. SelectionChanged is sent in every
// case.
void KToolDefault::Select(KObject* object, unsigned flags) {
    if (flags & (kShift | kControl)) {
        bool removed = false;
        for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
            if (KDocument::GetAtSelObject(i) == object) {
                KDocument::RemoveAtSelObject(i);
                removed = true;
                break;
            }
        }
        if (!removed) {
            KDocument::AddSelObject(object);
        }
    } else {
        KDocument::SetSelObject(object);
    }
    KCommand::SendCommand(SelectionChanged);
}

// Three states: with no track the press selects or starts a gesture, with a box open it closes the
// box, and during a drag it does nothing. BeginClick also gives the frame-local position; when it
// fails the press is ignored.
void KToolDefault::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (m_arrTrack.IsEmpty()) {
        if (KObject* hit = frame->FindObject(m_pView->GetKDC(), local.x, local.y, KFrame::kFindPointLineOrPolyline, nullptr)) {
            Select(hit, flags);
            KSource* rule = hit->GetSource();
            // A drag starts only on a plain click on an object with id 1 whose rule accepts a zero
            // offset through Draging(0, 0). A Shift or Control click only toggles selection. The
            // first temporary keeps the point's start position and the second the pointer.
            if (!(flags & (kShift | kControl)) && hit->GetObjectID() == 1 && rule && rule->Draging(0, 0)) {
                const auto* point = static_cast<const KPoint*>(hit);
                m_arrTrack.AddTemporary(std::make_unique<KPoint>(point->x, point->y));
                m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
                m_bDragPoint = true;
            } else {
                m_bDragPoint = false;
            }
            m_bMoved = false;
            Repaint();
            return;
        }
        // Annotations are searched only when no point, line or polyline was hit, and only on a
        // piece in select mode.
        if (KPattern* piece = PieceInPieceMode()) {
            if (KObject* annotation = FindAnnotation(*piece, local.x, local.y)) {
                Select(annotation, flags);
                Repaint();
                return;
            }
        }
        // An empty-space press opens a box with both corners at the press; OnMouseMove then moves
        // the second corner.
        m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_arrTrack.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        return;
    }
    // A second press while a box is open takes its own position as the far corner, so the box
    // matches the press even without a final move.
    if (m_arrTrack.Count() == 2 && !m_bDragPoint) {
        // The second corner is where this press is.
        auto* corner = m_arrTrack.AtAs<KPoint>(1);
        corner->x = local.x;
        corner->y = local.y;
        SelectInBox(flags);
    }
}

// Corners are normalised before the search: corners (5, 8) and (2, 3) give left 2, top 3, right 5,
// bottom 8. Both are passed through VLToG for the area search. The track is cleared afterwards,
// ending the box.
void KToolDefault::SelectInBox(unsigned flags) {
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    const KPoint* a = m_arrTrack.AtAs<KPoint>(0);
    const KPoint* b = m_arrTrack.AtAs<KPoint>(1);
    double left = std::min(a->x, b->x);
    double top = std::min(a->y, b->y);
    double right = std::max(a->x, b->x);
    double bottom = std::max(a->y, b->y);
    KFrame::VLToG(frame, dc, left, top);
    KFrame::VLToG(frame, dc, right, bottom);
    std::vector<KObject*> found;
    frame->FindObject(dc, left, top, right, bottom, KFrame::kFindPointLineOrPolyline, found);
    // In toggle mode each found object flips, so an object listed twice in found flips back to its
    // earlier state.
    if (flags & (kShift | kControl)) {
        for (KObject* object : found) {
            bool removed = false;
            for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
                if (KDocument::GetAtSelObject(i) == object) {
                    KDocument::RemoveAtSelObject(i);
                    removed = true;
                    break;
                }
            }
            if (!removed) {
                KDocument::AddSelObject(object);
            }
        }
    } else {
        // In replace mode the set skips duplicates in found, so each object is added once.
        KDocument::RemoveAllSelObject();
        std::unordered_set<const KObject*> added;
        for (KObject* object : found) {
            if (added.insert(object).second) {
                KDocument::AddSelObject(object);
            }
        }
    }
    m_arrTrack.Clear(KDocument::GetDataFrame());
    KCommand::SendCommand(SelectionChanged);
    Repaint();
}

// Cursor feedback comes first and runs on every move; the track is updated only while a gesture
// runs.
void KToolDefault::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    const KPoint local = ToFrame(world);
    if (KPattern* piece = PieceInPieceMode()) {
        const KObject* hit = frame->FindObject(dc, local.x, local.y, KFrame::kFindPointLineOrPolyline, nullptr);
        unsigned cursor = kCursorNothing;
        // Hits with id 1, 2 or 3 get the point, line or polyline cursor. Any other result,
        // including no hit, falls to the annotation search, where plies and pleats get their own
        // cursors.
        switch (hit ? hit->GetObjectID() : 0) {
        case 1: cursor = kCursorPoint; break;
        case 2: cursor = kCursorLine; break;
        case 3: cursor = kCursorPolylinePiece; break;
        default:
            if (const KObject* annotation = FindAnnotation(*piece, local.x, local.y)) {
                const int id = annotation->GetObjectID();
                cursor = id == KPlyData::kObjectID      ? kCursorPly
                         : id == KPleateData::kObjectID ? kCursorPleat
                                                        : kCursorAnnotation;
            }
            break;
        }
        SetIconCursor(cursor);
    } else {
        SetIconCursor(dc, world.x, world.y, frame, KFrame::kFindPointLineOrPolyline, nullptr);
    }
    if (m_arrTrack.Count() != 2) {
        return;
    }
    auto* end = m_arrTrack.AtAs<KPoint>(1);
    end->x = local.x;
    end->y = local.y;
    // A box only needs its rubber rectangle redrawn, hence the lighter Refresh(0).
    if (!m_bDragPoint) {
        Refresh(0);
        return;
    }
    // The dragged point is the first selected object, which the plain press made the only one.
    auto* point = KDocument::GetSelObjectCount() > 0 ? dynamic_cast<KPoint*>(KDocument::GetAtSelObject(0))
                                                     : nullptr;
    const KPoint* start = m_arrTrack.AtAs<KPoint>(0);
    if (!point) {
        return;
    }
    // A small dead zone: while the point still sits at its start and the pointer is within 3
    // device units (converted by DToLLen), nothing happens. Once the point has moved the dead zone
    // no longer applies, so the drag follows even back near the start.
    const bool away = point->x != start->x || point->y != start->y;
    if (!away && KMath::Distance(start->x, start->y, end->x, end->y) <= dc->DToLLen(3.0)) {
        return;
    }
    m_bMoved = true;
    // Resetting to the start makes the offset absolute rather than cumulative: start (10, 10) with
    // pointer (14, 12) passes (4, 2) on every move instead of adding steps.
    point->x = start->x;
    point->y = start->y;
    if (KSource* rule = point->GetSource()) {
        rule->Draging(end->x - start->x, end->y - start->y);
        rule->Create();
    }
    // The whole frame is rebuilt so that objects derived from the moved point follow it during the
    // drag.
    frame->CreateAll(nullptr);
    Refresh(1);
    KCommand::SendCommand(SelectionChanged);
}

// For every piece whose clean outline has a rule, this walks the rules it is built from, depth
// first through regular and extra sources. The visited set stops repeat visits and cycles, and the
// walk stops as soon as a rule's FindDest finds the point. The piece's grain line is then shifted
// by (dx, dy).
void KToolDefault::MoveGrainLines(const KPoint& point, double dx, double dy) {
    KLayer* layer = m_pDocument->GetLayer();
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
        if (!outline || !outline->GetSource()) {
            continue;
        }
        // The rules the outline is built from, each visited once.
        std::unordered_set<const KSource*> visited;
        std::vector<KSource*> pending{outline->GetSource()};
        bool builtOnPoint = false;
        while (!pending.empty() && !builtOnPoint) {
            KSource* rule = pending.back();
            pending.pop_back();
            if (!visited.insert(rule).second) {
                continue;
            }
            builtOnPoint = rule->FindDest(&point) >= 0;
            auto follow = [&](KObject* parent) {
                if (parent && parent->GetSource()) {
                    pending.push_back(parent->GetSource());
                }
            };
            for (int s = 0; s < rule->GetSrcCount(); ++s) {
                follow(rule->GetAtSrc(s));
            }
            for (int s = 0; s < rule->GetExtraSrcCount(); ++s) {
                follow(rule->GetAtExtraSrc(s));
            }
        }
        if (builtOnPoint) {
            tagKLINE& grain = piece->GetSiLiuLineInfo().GetLine();
            grain.x1 += dx;
            grain.x2 += dx;
            grain.y1 += dy;
            grain.y2 += dy;
        }
    }
}

// Only a drag ends on release; a box is closed by the next press, so a release during a box
// returns here.
void KToolDefault::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !m_bDragPoint || m_arrTrack.IsEmpty()) {
        return;
    }
    const KPoint* start = m_arrTrack.AtAs<KPoint>(0);
    const KPoint* end = m_arrTrack.AtAs<KPoint>(1);
    auto* point = KDocument::GetSelObjectCount() > 0 ? dynamic_cast<KPoint*>(KDocument::GetAtSelObject(0))
                                                     : nullptr;
    // Grain lines follow only when the moved point comes from a begin-point rule.
    if (m_bMoved && point && point->GetSource() &&
        point->GetSource()->GetSourceID() == KSourceBeginPoint::kSourceID) {
        MoveGrainLines(*point, end->x - start->x, end->y - start->y);
    }
    if (m_bMoved) {
        m_pDocument->SetModifiedFlag();
    }
    // Pattern data is rebuilt even for a drag that never moved, before the track and flags are
    // reset.
    m_pDocument->GetLayer()->CreateAllPATData(nullptr);
    m_arrTrack.Clear(KDocument::GetDataFrame());
    m_bDragPoint = false;
    m_bMoved = false;
    Refresh(1);
    KCommand::SendCommand(SelectionChanged);
    KCommand::SendCommand(ObjectsDragged);
}

// A right click first cancels a gesture. Only when idle does it clear the selection.
void KToolDefault::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_arrTrack.IsEmpty()) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Repaint();
    }
}

// Draws the rubber box only: nothing while dragging or without a two-point track. The coordinate
// scope undoes AttachCoord when it ends.
void KToolDefault::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || m_arrTrack.Count() != 2 || !frame || m_bDragPoint) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // Uses the configured select colour, or red when no system setting exists.
    const KColorRef color = setting ? setting->SelectColor : KRgb(255, 0, 0);
    KCoordScope coordinate(dc);
    KFrame::AttachCoord(dc, frame);
    KPenScope pen(dc, color, KPen::kDot, 1);
    const KPoint* a = m_arrTrack.AtAs<KPoint>(0);
    const KPoint* b = m_arrTrack.AtAs<KPoint>(1);
    dc->DrawLine(a->x, a->y, b->x, a->y, 0, 0);
    dc->DrawLine(b->x, a->y, b->x, b->y, 0, 0);
    dc->DrawLine(b->x, b->y, a->x, b->y, 0, 0);
    dc->DrawLine(a->x, b->y, a->x, a->y, 0, 0);
}

// Double-click edits annotations only on a piece in select mode.
void KToolDefault::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? PieceInPieceMode() : nullptr;
    if (!piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    EditAnnotation(*piece, local.x, local.y);
}

// A clicked annotation is edited only if it is already selected, and the accepted values are
// copied to every selected annotation of the same kind. Marks and symbols return after their
// branch. The slit line, grid and shrink branches fall through, so several kinds at one spot can
// be edited in turn.
void KToolDefault::EditAnnotation(KPattern& piece, double x, double y) {
    KDC* dc = m_pView->GetKDC();
    const KPatternData& data = piece.GetPatternData();
    const int tol = kAnnotationTolerance;
    KUiService& ui = KUiService::Current();
    // Marks and symbols exclude each other and the rest.
    KObject* mark = data.FindInnerFlagData(dc, x, y, tol);
    if (!mark) {
        mark = data.FindOuterFlagData(dc, x, y, tol);
    }
    if (mark) {
        if (!IsSelected(mark)) {
            return;
        }
        const int id = mark->GetObjectID();
        std::vector<KFlagData*> marks = SelectedOf<KFlagData>(id);
        // The flag editor is told the kind: 1 for inner flags, 0 for outer.
        if (ui.EditFlags(marks, id == KInnerFlag::kObjectID ? 1 : 0)) {
            for (KFlagData* each : marks) {
                each->Create();
            }
            m_pDocument->SetModifiedFlag();
            KCommand::SendCommand(SelectionChanged);
            Repaint();
        }
        return;
    }
    if (KSymbolData* symbol = data.FindSymbolData(dc, x, y, tol)) {
        if (!IsSelected(symbol) || !ui.EditSymbol(*symbol)) {
            return;
        }
        for (KSymbolData* each : SelectedOf<KSymbolData>(KSymbolData::kObjectID)) {
            each->SetSize(symbol->GetSize());
            each->SetOffset(symbol->GetOffsetX(), symbol->GetOffsetY());
            each->SetRotation(symbol->GetRotation());
            each->SetCutFlag(symbol->GetCutFlag());
            if (each->GetRotation() != 0) {
                // A turned symbol no longer follows its direction.
                each->SetDirectionPoints(nullptr, nullptr);
                each->SetGuideLine(nullptr);
            }
            each->Create();
        }
        m_pDocument->SetModifiedFlag();
        KCommand::SendCommand(SelectionChanged);
        Repaint();
        return;
    }
    if (KZhiKouLineData* line = data.FindZhiKouLineData(dc, x, y, tol)) {
        if (!IsSelected(line)) {
            return;
        }
        if (ui.EditZhiKouLine(*line)) {
            for (KZhiKouLineData* each : SelectedOf<KZhiKouLineData>(KZhiKouLineData::kObjectID)) {
                each->SetWidth(line->GetWidth());
                each->SetCutStart(line->GetCutStart());
                each->SetCutEnd(line->GetCutEnd());
                each->Create();
            }
            m_pDocument->SetModifiedFlag();
            Repaint();
        }
    }
    if (KNetData* grid = data.FindNetData(dc, x, y, tol)) {
        if (!IsSelected(grid)) {
            return;
        }
        if (ui.EditNet(*grid)) {
            for (KNetData* each : SelectedOf<KNetData>(KNetData::kObjectID)) {
                // The per-size spacings go too: left behind, a grid's own
                // would still override the copied spacing when sizes step.
                each->SetSpace(grid->GetSpace());
                each->SetCount(grid->GetCount());
                // GetSpaceA returns a reference, so the grid's whole per-size spacing table is
                // copied over.
                each->GetSpaceA() = grid->GetSpaceA();
                each->Create();
            }
            m_pDocument->SetModifiedFlag();
        }
        Repaint();
    }
    // Unlike the kinds above, shrink needs no selection and edits only the one found. Values are
    // shown as percentages: a stored 0.015 appears as 1.5 and is stored back multiplied by 0.01.
    if (KShrinkData* shrink = data.FindShrinkData(dc, x, y, tol)) {
        double along = shrink->GetAlong() * 100;
        double across = shrink->GetAcross() * 100;
        if (ui.EditShrink(along, across)) {
            shrink->SetAlong(along * 0.01);
            shrink->SetAcross(across * 0.01);
            shrink->Create();
            m_pDocument->SetModifiedFlag();
        }
        Repaint();
    }
}

// Returns 1 when there is nothing to delete or after deleting, and 0 when the user cancels a
// prompt.
int KToolDefault::Delete() {
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    KFrame* frame = KDocument::GetCurrFrame();
    if (!layer || !frame || KDocument::GetSelObjectCount() == 0) {
        return 1;
    }
    // A drag or box under way refers to what is about to go.
    if (!m_arrTrack.IsEmpty()) {
        Exit();
    }
    // Only frame id 1 is treated as a piece. Its own data objects are split off as annotations;
    // everything else goes through the object deleter.
    KPattern* piece = frame->GetFrameID() == 1 ? static_cast<KPattern*>(frame) : nullptr;
    KCollect objects;
    std::vector<KObject*> annotations;
    const int count = KDocument::GetSelObjectCount();
    for (int i = 0; i < count; ++i) {
        // On a piece from the last selected to the first.
        KObject* object = KDocument::GetAtSelObject(piece ? count - 1 - i : i);
        if (piece && piece->GetPatternData().FindData(object)) {
            annotations.push_back(object);
        } else {
            objects.push_back(object);
        }
    }
    KDeleteObject finder;
    finder.SetLayer(layer);
    KCollect measures;
    // When connected measures exist, the prompt gains a cancel option. Yes makes the deleter
    // follow the measures and No leaves them.
    finder.GetDeleteConnectMDataObject(measures, objects);
    int followMeasures = 1;
    if (measures.empty()) {
        if (!KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) {
            return 0;
        }
    } else {
        const KPrompt::AnswerEnum answer = KPrompt::AskWithCancel(kDeleteMeasureQuestion, kDeleteCaption);
        if (answer == KPrompt::AnswerEnum::Cancel) {
            return 0;
        }
        followMeasures = answer == KPrompt::AnswerEnum::Yes ? 1 : 0;
    }
    // The edit scope spans the whole deletion and sends ObjectDeleted and SelectionChanged through
    // Done at the end.
    KToolEdit edit(*this);
    for (KObject* annotation : annotations) {
        // Every occurrence of the annotation is removed from the selection, scanning backwards so
        // removals keep indices valid, before RemoveAtData deletes it. This way the selection
        // never holds a deleted pointer.
        for (int i = KDocument::GetSelObjectCount() - 1; i >= 0; --i) {
            if (KDocument::GetAtSelObject(i) == annotation) {
                KDocument::RemoveAtSelObject(i);
            }
        }
        piece->GetPatternData().RemoveAtData(annotation);  // deleted here
    }
    KDeleteObject deleter;
    deleter.SetLayer(layer, followMeasures);
    deleter.DeleteObject(objects);
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
    KDocument::RemoveAllSelObject();
    edit.Done({ObjectDeleted, SelectionChanged});
    return 1;
}

// Selects only the current frame's points, replacing the old selection. It still returns 1 when
// there is no frame.
int KToolDefault::SelectAll() {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame) {
        return 1;
    }
    if (!m_arrTrack.IsEmpty()) {
        Exit();
    }
    KDocument::RemoveAllSelObject();
    for (int i = 0; i < frame->GetPointCount(); ++i) {
        KDocument::AddSelObject(frame->GetAtPoint(i));
    }
    KCommand::SendCommand(SelectionChanged);
    Repaint();
    return 1;
}
