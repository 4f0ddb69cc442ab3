/*
 * Lets the user place, move, turn, re-word, nudge and delete free texts in the current frame. A
 * left press chooses a mode from what lies under it: a point PtIsOn accepts turns, a point inside
 * moves, and empty space starts a new text. Mouse moves update the current point, which OnDraw
 * previews against the press point. The release applies the mode to the selected texts and returns
 * to kIdle. Every handler works on the document selection, which SelectedTexts filters to texts at
 * each use.
 */
#include "drafttools/drafting/ktooldrawtext.h"

#include <array>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/ktext.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "drafttools/base/kpreviewpen.h"
#include "pattern/model/kcollect.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/ui/kprompt.h"

namespace {

// Pick distance given with the view's KDC to FindTextA and PtIsOn, both on press and on hover, so
// the hover cursor matches what a press would do.
constexpr double kTextTolerance = 4.0;
constexpr unsigned kKeyLeft = 0x25;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyRight = 0x27;
constexpr unsigned kKeyDown = 0x28;
// Keys from kKeyF1 to kKeyF1 + 5 index kKeyTurns; the third one turns by 5.
constexpr unsigned kKeyF1 = 0x70;

// The turn of F1 to F6.
constexpr double kKeyTurns[] = {1, -1, 5, -5, 45, -45};

// Only a result above 360 comes down, only one below 0 goes up.
double TurnedAngle(double angle, double turn) {
    // One wrap is enough while the stored angle lies within 0 to 360 and a turn is at most 45: 359
    // + 5 gives 4, 2 - 5 gives 357, and exactly 0 or 360 stays as is.
    double turned = angle + turn;
    if (turned > 360) {
        turned -= 360;
    } else if (turned < 0) {
        turned += 360;
    }
    return turned;
}

}  // namespace

KToolDrawText::KToolDrawText() = default;

KToolDrawText::KToolDrawText(KDocument* document, KScrollView* view) : KBaseTool(document, view) {
    // Runs this class's Enter, clearing the drag state and any selection left by another tool.
    KToolDrawText::Enter();
}

KToolDrawText::~KToolDrawText() = default;

// Starts idle with no drag points; the selection is emptied and SelectionChanged sent only when a
// document is attached.
void KToolDrawText::Enter() {
    m_pDownPoint.reset();
    m_pCurPoint.reset();
    m_nMode = kIdle;
    if (m_pDocument) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
    }
}

// The selection is emptied before the drag state is reset; then SelectionChanged is sent and the
// view repainted so previews disappear.
void KToolDrawText::Exit() {
    if (m_pDocument) {
        KDocument::RemoveAllSelObject();
    }
    m_pDownPoint.reset();
    m_pCurPoint.reset();
    m_nMode = kIdle;
    if (m_pDocument) {
        KCommand::SendCommand(SelectionChanged);
    }
    Refresh(1);
}

std::vector<KText*> KToolDrawText::SelectedTexts() {
    std::vector<KText*> texts;
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        // Non-text objects are skipped, so the result can be shorter than the selection while
        // keeping its order.
        if (auto* text = dynamic_cast<KText*>(KDocument::GetAtSelObject(i))) {
            texts.push_back(text);
        }
    }
    return texts;
}

// Gives -1 both for a null object and for one that is not selected.
int KToolDrawText::FindSelObjectIndex(const KObject* object) {
    for (int i = 0; object && i < KDocument::GetSelObjectCount(); ++i) {
        if (KDocument::GetAtSelObject(i) == object) {
            return i;
        }
    }
    return -1;
}

void KToolDrawText::Changed() {
    if (m_pDocument) {
        // Only marks the document modified; callers refresh the view themselves.
        m_pDocument->SetModifiedFlag(1);
    }
}

void KToolDrawText::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    KFrame* frame = KDocument::GetCurrFrame();
    // A press is ignored during a drag or when BeginClick refuses it; otherwise local holds the
    // click used for every hit test below.
    if (!frame || m_nMode != kIdle || !m_pView || !BeginClick(world, local)) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    if (KText* text = frame->FindTextA(dc, local.x, local.y, kTextTolerance)) {
        // PtIsOn is tested first, so a point both on and inside a text turns it; a text found
        // nearby but neither on nor in it leaves the tool idle.
        if (text->PtIsOn(dc, local.x, local.y, kTextTolerance)) {
            m_nMode = kTurn;
        } else if (text->PtIsIn(dc, local.x, local.y)) {
            m_nMode = kMove;
        } else {
            return;
        }
        m_pDownPoint = std::make_unique<KPoint>(local.x, local.y);
        m_pCurPoint = std::make_unique<KPoint>(local.x, local.y);
        // An unselected text joins the selection, replacing it unless Shift or Control is held;
        // pressing an already selected text keeps the whole selection, so the drag acts on all of
        // it.
        if (FindSelObjectIndex(text) < 0) {
            if (!(flags & (KViewCore::kFlagShift | KViewCore::kFlagControl))) {
                KDocument::RemoveAllSelObject();
            }
            KDocument::AddSelObject(text);
        }
        Refresh(0);
        return;
    }
    m_pDownPoint = std::make_unique<KPoint>(local.x, local.y);
    m_pCurPoint = std::make_unique<KPoint>(local.x, local.y);
    m_nMode = kNewText;
    KDocument::RemoveAllSelObject();
}

void KToolDrawText::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame || !m_pView) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    // During a drag the cursor stays fixed to the mode; when idle it shows what a press here would
    // do.
    if (m_nMode == kTurn) {
        SetIconCursor(kCursorTurnText);
    } else if (m_nMode == kMove) {
        SetIconCursor(kCursorMoveText);
    } else if (KText* text = frame->FindTextA(dc, local.x, local.y, kTextTolerance)) {
        SetIconCursor(text->PtIsOn(dc, local.x, local.y, kTextTolerance) ? kCursorTurnText
                                                                        : kCursorMoveText);
    } else {
        SetIconCursor(kCursorNothing);
    }
    // The stored current point is what OnDraw and OnLButtonUp read.
    if (m_nMode != kIdle && m_pCurPoint) {
        *m_pCurPoint = KPoint(local.x, local.y);
        Refresh(0);
    }
}

// The angle at the last selected text's centre from the press point to the current point, in
// degrees; 0 without selection or drag. OnDraw and OnLButtonUp share it, so the preview matches
// the result.
double KToolDrawText::DragTurn() const {
    const std::vector<KText*> texts = SelectedTexts();
    if (texts.empty() || !m_pDownPoint || !m_pCurPoint) {
        return 0;
    }
    double cx = 0;
    double cy = 0;
    texts.back()->GetCenter(&cx, &cy);
    return KMath::Angle(KMath::Angle(cx, cy, m_pDownPoint->x, m_pDownPoint->y, m_pCurPoint->x,
                                     m_pCurPoint->y));
}

void KToolDrawText::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame || !m_pDownPoint || !m_pCurPoint) {
        m_nMode = kIdle;
        return;
    }
    const KPoint down = *m_pDownPoint;
    const KPoint current = *m_pCurPoint;
    if (m_nMode == kNewText) {
        KDocument::RemoveAllSelObject();
        // The diagonal is measured in frame units and converted with LToDLen for the kMinimumDrag
        // test: a press at (0,0) released at (30,40) gives 50, and the text is centred at (15,20).
        const double drag = KMath::Distance(down.x, down.y, current.x, current.y);
        if (m_pView && m_pView->GetKDC()->LToDLen(drag) > kMinimumDrag) {
            auto text = std::make_unique<KText>();
            text->SetCenter((down.x + current.x) / 2, (down.y + current.y) / 2);
            std::string written;
            // On a cancelled or empty string nothing is added and the unique_ptr frees the text;
            // AutoUndoSave runs before AddText.
            if (KUiService::Current().EditText(written) && !written.empty()) {
                text->SetText(written);
                AutoUndoSave();
                KText* added = text.release();  // the frame owns it
                frame->AddText(added);
                KDocument::AddSelObject(added);
                Changed();
            }
        }
    } else if (m_nMode == kTurn && !SelectedTexts().empty()) {
        // One turn for all texts, measured about the last one's centre; each text keeps its own
        // centre.
        const double turn = DragTurn();
        for (KText* text : SelectedTexts()) {
            text->SetAngle(text->GetAngle() + turn);
        }
        if (turn != 0) {
            Changed();
        }
    } else if (m_nMode == kMove) {
        // Each selected centre shifts by the drag offset: press (10,10), release (13,6) moves it
        // by (3,-4).
        for (KText* text : SelectedTexts()) {
            double cx = 0;
            double cy = 0;
            text->GetCenter(&cx, &cy);
            text->SetCenter(cx + current.x - down.x, cy + current.y - down.y);
        }
        if (current.x != down.x || current.y != down.y) {
            Changed();
        }
    }
    // Every mode ends here, so the next press starts from kIdle.
    m_pDownPoint.reset();
    m_pCurPoint.reset();
    m_nMode = kIdle;
    Refresh(1);
}

void KToolDrawText::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    const std::vector<KText*> texts = SelectedTexts();
    if (!KDocument::GetCurrFrame() || texts.empty()) {
        return;
    }
    // The editor opens with the first selected text's string; a confirmed result, empty included,
    // becomes the string of every selected text.
    std::string written = texts.front()->GetText();
    if (KUiService::Current().EditText(written)) {
        for (KText* text : texts) {
            text->SetText(written);
        }
        Changed();
    }
    m_nMode = kIdle;
    m_pDownPoint.reset();
    m_pCurPoint.reset();
    Refresh(1);
}

void KToolDrawText::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    // In kMove, Exit ends the drag and empties the selection; otherwise only a non-empty selection
    // is emptied.
    if (m_nMode == kMove) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        Refresh(1);
    }
}

void KToolDrawText::OnKeyDown(unsigned key, unsigned, unsigned) {
    const std::vector<KText*> texts = SelectedTexts();
    double dx = 0;
    double dy = 0;
    double turn = 0;
    switch (key) {
    case kKeyLeft: dx = -1; break;
    case kKeyUp: dy = -1; break;
    case kKeyRight: dx = 1; break;
    case kKeyDown: dy = 1; break;
    default:
        // Arrow keys move by one frame unit; keys outside kKeyF1 to kKeyF1 + 5 are ignored.
        if (key < kKeyF1 || key >= kKeyF1 + std::size(kKeyTurns)) {
            return;
        }
        turn = kKeyTurns[key - kKeyF1];
        break;
    }
    // The key acts on every selected text, last to first.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        if (turn != 0) {
            (*text)->SetAngle(TurnedAngle((*text)->GetAngle(), turn));
        } else {
            double cx = 0;
            double cy = 0;
            (*text)->GetCenter(&cx, &cy);
            (*text)->SetCenter(cx + dx, cy + dy);
        }
    }
    if (!texts.empty()) {
        Changed();
        Refresh(1);
    }
}

int KToolDrawText::Delete() {
    if (!KDocument::GetCurrFrame()) {
        return 0;
    }
    // Without a layer the call still returns 1 and deletes nothing; only a missing frame returns
    // 0.
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    if (!layer) {
        return 1;
    }
    KCollect objects;
    // Every selected object is collected, not only texts.
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        objects.push_back(KDocument::GetAtSelObject(i));
    }
    if (objects.empty() || !KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) {
        return 1;
    }
    // Undo is saved only after the user agrees, so a refusal leaves no undo step.
    AutoUndoSave();
    KDeleteObject deleter;
    deleter.SetLayer(layer, 1);
    deleter.DeleteObject(objects);
    m_nMode = kIdle;
    KDocument::RemoveAllSelObject();
    Changed();
    // The panes must drop what is gone before they hear of the selection.
    KCommand::SendCommand(ObjectDeleted);
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
    return 1;
}

int KToolDrawText::SelectAll() {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame) {
        return 0;
    }
    KDocument::RemoveAllSelObject();
    for (int i = 0; i < frame->GetTextCount(); ++i) {
        KDocument::AddSelObject(frame->GetAtText(i));
    }
    Refresh(1);
    return 1;
}

void KToolDrawText::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // Nothing is previewed when idle or without both drag points.
    if (!frame || !m_pDownPoint || !m_pCurPoint || m_nMode == kIdle) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const KPoint& a = *m_pDownPoint;
    const KPoint& b = *m_pCurPoint;
    if (m_nMode == kNewText) {
        // New text: the axis-aligned box with the press and current points as opposite corners.
        dc->DrawLine(a.x, a.y, b.x, a.y, 0, 0);
        dc->DrawLine(b.x, a.y, b.x, b.y, 0, 0);
        dc->DrawLine(b.x, b.y, a.x, b.y, 0, 0);
        dc->DrawLine(a.x, b.y, a.x, a.y, 0, 0);
        return;
    }
    // DragTurn gives degrees, while KMath::Rotate is given radians.
    const double turn = m_nMode == kTurn ? KMath::Radian(DragTurn()) : 0;
    for (const KText* text : SelectedTexts()) {
        std::array<KPoint, 4> corners;
        // Each text's four corners are shifted by the drag offset or turned about that text's own
        // centre.
        text->GetPositon(dc, corners);
        double cx = 0;
        double cy = 0;
        text->GetCenter(&cx, &cy);
        for (KPoint& corner : corners) {
            if (m_nMode == kMove) {
                corner = KPoint(corner.x + b.x - a.x, corner.y + b.y - a.y);
            } else {
                KMath::Rotate(corner.x, corner.y, corner.x, corner.y, cx, cy, turn);
            }
        }
        // The modulo closes the outline, joining corner 3 back to corner 0.
        for (size_t i = 0; i < corners.size(); ++i) {
            const KPoint& to = corners[(i + 1) % corners.size()];
            dc->DrawLine(corners[i].x, corners[i].y, to.x, to.y, 0, 0);
        }
    }
}
