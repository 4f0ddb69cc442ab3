/*
 * Edits free texts on placed pieces. A left press picks one action. A click on a group that is not
 * the lone selection makes it the selection. A click on a text starts a turn (on its frame) or a
 * move (inside it). Anywhere else, with exactly one group selected, it starts a box for a new
 * text. Mouse moves set the cursor and track the current point, button up applies the action, and
 * EndAction clears the points. The selected texts are pointers into pieces of the bed, drawn in
 * red at their shown positions together with the dotted box or the moving and turning outlines.
 */
#include "marker/tools/ktoolmtext.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "marker/dialogs/kmtextpresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/tools/kmselectionsteps.h"
#include "marker/view/kmscrollview.h"

namespace {

// The colour of the selection frames, the new-text box and the ghosts.
constexpr KColorRef kSelectColor = KRgb(255, 0, 0);

// A copy of the point passed through ShrinkPoint, so world points line up with what is drawn.
KPoint Shrunk(const KPoint& p) {
    KPoint shown = p;
    KMaker::ShrinkPoint(shown.x, shown.y, 0, 0);
    return shown;
}

// A copy of the text with its centre where it shows.
KMText ShownText(const KMText& text) {
    KMText shown(text);
    double x = 0, y = 0;
    shown.GetCenter(&x, &y);
    KMaker::ShrinkPoint(x, y, 0, 0);
    shown.SetCenter(x, y);
    return shown;
}

// The modulo closes the outline: with i = 3 the line joins corners[3] back to corners[0].
void DrawClosed(KDC* dc, const std::array<KPoint, 4>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const KPoint& a = corners[i];
        const KPoint& b = corners[(i + 1) % corners.size()];
        dc->DrawLine(a.x, a.y, b.x, b.y, KDC::kCapNone, KDC::kCapNone);
    }
}

}  // namespace

KToolMText::KToolMText(KMScrollView& view) : KMBaseTool(view) {}

KToolMText::~KToolMText() { Reset(); }

// Clears the selection and the action without a redraw; Exit adds the redraw.
void KToolMText::Reset() {
    m_start.reset();
    m_current.reset();
    m_texts.clear();
    m_action = kIdle;
}

void KToolMText::Enter() { Reset(); }

void KToolMText::Exit() {
    Reset();
    View().DelayEraseBkgnd(1);
}

// Unlike Reset, this keeps the selected texts.
void KToolMText::EndAction() {
    m_action = kIdle;
    m_start.reset();
    m_current.reset();
    View().DelayEraseBkgnd(1);
}

void KToolMText::SelectText(KMText* text) {
    // Erase then push keeps each text in the list once, with the latest pick at the back. The turn
    // is measured about the centre of that back text.
    m_texts.erase(std::remove(m_texts.begin(), m_texts.end(), text), m_texts.end());
    m_texts.push_back(text);
}

// Returns 0 only while idle with texts or groups selected, and 1 otherwise.
int KToolMText::IsIdeal() {
    const bool selected = !m_texts.empty() || Maker().GetSelectCount() > 0;
    return m_action == kIdle && selected ? 0 : 1;
}

void KToolMText::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    if (!IsUsable() || m_action != kIdle) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    KMaker& maker = Maker();
    KDC* dc = View().GetKDC();
    const int32_t x = MarkerUnits(world.x), y = MarkerUnits(world.y);
    // A group is tested first. If it is not already the one selection, this click only selects it
    // and ends. A later click on the same place can then reach its texts.
    if (KMArrange* group = bed->FindMArrange(dc, x, y)) {
        if (maker.GetSelectCount() != 1 || maker.GetSelectAt(0) != group) {
            maker.RemoveSelectAll();
            maker.AddSelect(group);
            View().DelayEraseBkgnd(1);
            return;
        }
    }
    if (KMText* text = bed->FindTextA(dc, x, y)) {
        // The frame is tested before the inside, so the frame wins. A text that was found but is
        // neither on nor in at the world point is ignored.
        const bool onFrame = text->PtIsOn(dc, world.x, world.y, kFrameTolerance);
        if (!onFrame && !text->PtIsIn(dc, world.x, world.y)) return;
        m_action = onFrame ? kTurn : kMove;
        m_start = world;
        m_current = world;
        const bool selected = std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end();
        // An unselected text picked without Shift or Ctrl replaces the selection. With either key
        // it joins the selection. A text already selected keeps the others, so the whole set moves
        // or turns together.
        if (!selected && !(flags & (KViewCore::kFlagShift | KViewCore::kFlagControl))) {
            m_texts.clear();
        }
        SelectText(text);
        View().DelayEraseBkgnd(onFrame ? 1 : 0);
        return;
    }
    // A new-text box starts only with exactly one group selected, and it drops the selected texts.
    if (maker.GetSelectCount() == 1) {
        m_action = kNewText;
        m_start = world;
        m_current = world;
        m_texts.clear();
    }
}

void KToolMText::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) {
        SetIconCursor(kCursorNoBed);
        return;
    }
    if (m_action == kTurn) {
        SetIconCursor(kCursorOnFrame);
    } else if (m_action == kMove) {
        SetIconCursor(kCursorInside);
    } else {
        // When idle or drawing a box, the cursor follows what lies under the pointer.
        KDC* dc = View().GetKDC();
        const KMText* text = bed->FindTextA(dc, MarkerUnits(world.x), MarkerUnits(world.y));
        SetIconCursor(!text ? kCursorPlain
                      : text->PtIsOn(dc, world.x, world.y, kFrameTolerance) ? kCursorOnFrame
                                                                             : kCursorInside);
    }
    // m_current is set only during an action, so tracking and redraw happen only then.
    if (!m_current) return;
    m_current = world;
    View().DelayEraseBkgnd(0);
}

void KToolMText::NewText() {
    KMaker& maker = Maker();
    m_texts.clear();
    const KPoint& a = *m_start;
    const KPoint& b = *m_current;
    // The drag is measured along its diagonal in pixels. A 6 by 8 pixel drag is 10 pixels, which
    // is not more than kBoxMinPixels, so no text is made.
    const double pixels = View().GetKDC()->LToDLen(KMath::Distance(a.x, a.y, b.x, b.y));
    if (pixels <= kBoxMinPixels || maker.GetSelectCount() == 0) return;
    auto text = std::make_unique<KMText>();
    // The new text is centred on the midpoint of the two world points.
    text->SetCenter((a.x + b.x) / 2, (a.y + b.y) / 2);
    KMTextPresenter dialog;
    KMakerUi* ui = maker.GetMakerUi();
    // If the dialog is cancelled, the unique_ptr frees the unused text.
    if (!ui || !ui->RunTextDlg(dialog)) return;
    text->SetText(dialog.m_strText);
    KMArrange* group = maker.GetSelectAt(0);
    // An empty string, or a group without pieces, drops the text and takes no snapshot.
    if (dialog.m_strText.empty() || group->GetCount() == 0) return;
    RecordSnapshot(maker);
    // The pointer is taken before ownership moves to the group's first piece.
    m_texts = {text.get()};
    group->GetAt(0)->AddText(std::move(text));
    View().SetModified();
}

void KToolMText::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed() || m_action == kIdle || !m_start || !m_current) return;
    if (m_action == kNewText) {
        NewText();
    } else if (m_action == kTurn && !m_texts.empty()) {
        double cx = 0, cy = 0;
        m_texts.back()->GetCenter(&cx, &cy);
        // Every selected text turns by the same angle, measured about the centre of the
        // last-picked text.
        const double degrees = KMath::Angle(
            KMath::Angle(cx, cy, m_start->x, m_start->y, m_current->x, m_current->y));
        for (KMText* text : m_texts) text->SetAngle(text->GetAngle() + degrees);
        View().SetModified();
    } else if (m_action == kMove) {
        // All selected texts move by one world-unit delta.
        const double dx = m_current->x - m_start->x, dy = m_current->y - m_start->y;
        for (KMText* text : m_texts) {
            double x = 0, y = 0;
            text->GetCenter(&x, &y);
            text->SetCenter(x + dx, y + dy);
        }
        View().SetModified();
    }
    EndAction();
}

void KToolMText::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed()) return;
    // The dialog opens with the first selected text's string, and OK writes the new string to all
    // of them.
    if (!m_texts.empty()) {
        KMTextPresenter dialog;
        dialog.m_strText = m_texts.front()->GetText();
        KMakerUi* ui = Maker().GetMakerUi();
        if (ui && ui->RunTextDlg(dialog)) {
            for (KMText* text : m_texts) text->SetText(dialog.m_strText);
            View().SetModified();
        }
    }
    EndAction();
}

void KToolMText::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed()) return;
    // The right button acts in priority order: cancel an action, else drop the texts, else clear
    // the group selection.
    if (m_start) {
        EndAction();
    } else if (!m_texts.empty()) {
        m_texts.clear();
        View().DelayEraseBkgnd(1);
    } else if (Maker().GetSelectCount() > 0) {
        Maker().RemoveSelectAll();
        View().EraseBkgnd();
    }
}

void KToolMText::OnDraw(KDC* dc) {
    if (!IsUsable() || !SelBed()) return;
    {
        // The pen scope ends with this block, before the ghosts are drawn.
        KPenScope pen(dc, kSelectColor);
        for (const KMText* text : m_texts) ShownText(*text).DrawSelect(dc);
        if (m_action == kNewText && m_start && m_current) {
            KPenScope dotted(dc, kSelectColor, KPen::kDot);
            const KPoint a = Shrunk(*m_start), b = Shrunk(*m_current);
            DrawClosed(dc, {KPoint(a.x, a.y), KPoint(b.x, a.y), KPoint(b.x, b.y),
                            KPoint(a.x, b.y)});
        }
    }
    // Ghosts are drawn only during an action with texts selected.
    if (!m_start || !m_current || m_texts.empty()) return;
    const KPoint start = Shrunk(*m_start), current = Shrunk(*m_current);
    std::array<KPoint, 4> corners;
    if (m_action == kMove) {
        for (const KMText* text : m_texts) {
            KMText shown = ShownText(*text);
            double x = 0, y = 0;
            shown.GetCenter(&x, &y);
            // The shown centre is already shrunk, so it moves by the delta between the shrunk
            // points.
            shown.SetCenter(x + current.x - start.x, y + current.y - start.y);
            shown.GetPositon(dc, corners);
            DrawClosed(dc, corners);
        }
    } else if (m_action == kTurn) {
        double angle = 0;
        for (auto it = m_texts.rbegin(); it != m_texts.rend(); ++it) {
            const KMText shown = ShownText(**it);
            double cx = 0, cy = 0;
            shown.GetCenter(&cx, &cy);
            // The angle is computed once, from the last-picked text, and each outline turns by it
            // about its own centre. This matches what OnLButtonUp applies.
            if (it == m_texts.rbegin()) {
                angle = KMath::Angle(cx, cy, start.x, start.y, current.x, current.y);
            }
            shown.GetPositon(dc, corners);
            for (KPoint& corner : corners) corner.Rotate(cx, cy, angle);
            DrawClosed(dc, corners);
        }
    }
}

int KToolMText::Delete() {
    if (!IsUsable()) return 0;
    if (const KMBed* bed = SelBed()) {
        for (const KMText* text : m_texts) {
            // A text no piece holds any more is not this tool's to free.
            if (KMMarkEnding* holder = bed->FindMText(text)) holder->RemoveAtText(text);
        }
    }
    m_texts.clear();
    m_action = kIdle;
    m_start.reset();
    m_current.reset();
    View().SetModified();
    return 1;
}

int KToolMText::SelectAll() {
    if (!IsUsable()) return 0;
    const KMBed* bed = SelBed();
    // With no bed it reports success and leaves the selection as it was.
    if (!bed) return 1;
    m_texts.clear();
    for (const auto& group : bed->GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const KMMarkEnding* piece = group->GetAt(i);
            // Every text on every piece is selected in bed order, without a redraw.
            for (int k = 0; k < piece->GetTextCount(); ++k) m_texts.push_back(piece->GetAtText(k));
        }
    }
    return 1;
}
