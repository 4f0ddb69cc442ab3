/*
 * Lets the user adjust the selected piece's grain line with the mouse and, after a question, turn
 * the piece by it. A press on a grain end or on the line starts a drag and stores the press point
 * twice in m_reference. Later moves then shift that end or the whole line, and holding control
 * (m_control) snaps a moving end level or upright. A head or tail drag ends on button up. A line
 * drag lasts until a click, a right press or a double click. Each handler reads the selected piece
 * from the layer again, so no piece pointer is kept between events.
 */
#include "digitizer/tools/icorrecttool.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kdigiticons.h"
#include "platform/ui/kprompt.h"

namespace {

// The stored files and the turns they record were made with these literals,
// not with the library's pi.
constexpr double kHalfTurn = 3.14159265358;
constexpr double kQuarterTurn = 1.57079632679;

}  // namespace

// Enter sets the start state without a redraw; the destructor's Exit does redraw.
ICorrectTool::ICorrectTool() {
    Enter();
}

ICorrectTool::~ICorrectTool() {
    Exit();
}

KDPattern* ICorrectTool::SelectedPiece() {
    KDLayer* layer = KBaseDoc::GetDLayer();
    return layer ? layer->GetSelectedDPattern() : nullptr;
}

KDLine* ICorrectTool::Grain(KDPattern* piece) {
    KDLine* grain = piece ? piece->GetSiLiuLine() : nullptr;
    if (!grain && m_drag != kNoDrag) Exit();
    return grain;
}

void ICorrectTool::Enter() {
    m_control = 0;
    m_drag = kNoDrag;
    m_reference.clear();
}

void ICorrectTool::Exit() {
    m_drag = kNoDrag;
    m_reference.clear();
    Refresh(1);
}

void ICorrectTool::OnLButtonDown(unsigned, KDevicePoint, const KPoint& world) {
    KDPattern* piece = SelectedPiece();
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    if (!piece || !dc) {
        if (m_drag != kNoDrag) Exit();
        return;
    }
    KDLine* grain = Grain(piece);
    const double x = world.x, y = world.y;
    // Only a line drag that outlived its button up gets here, so this click picks the edge to
    // align with instead of starting a new drag.
    if (m_drag == kDragLine && grain) {
        KDPoint* head = nullptr;
        KDPoint* tail = nullptr;
        // A click that finds no edge ends the line drag, so the next press starts fresh.
        if (piece->FindLine(dc, x, y, &head, &tail)) {
            AlignWith(*grain, head->x, head->y, tail->x, tail->y);
            Refresh(1);
        } else {
            Exit();
        }
        return;
    }
    int drag = kNoDrag;
    // Ends are tested before the line, so a press near an end grabs the end even though the line
    // also passes there.
    if (piece->FindSiLiuHead(dc, x, y)) {
        drag = kDragHead;
    } else if (piece->FindSiLiuTail(dc, x, y)) {
        drag = kDragTail;
    } else if (piece->FindSiLiuLine(dc, x, y)) {
        drag = kDragLine;
    }
    if (drag != kNoDrag) {
        m_drag = drag;
        m_reference.clear();
        // Two copies of the press point are stored because OnMouseMove acts only when exactly two
        // are held, and a line drag measures each step from the first.
        m_reference.push_back(std::make_unique<KPoint>(x, y));
        m_reference.push_back(std::make_unique<KPoint>(x, y));
        return;
    }
    KDPoint* point = nullptr;
    double* kind = nullptr;
    // Away from the grain line, a press on a curve point negates its kind, so 1 becomes -1 and
    // back; OnMouseMove shows 1 as a free point.
    if (piece->FindCPoint(dc, x, y, &point, &kind)) {
        *kind *= -1.0;
        Refresh(1);
    }
}

void ICorrectTool::AlignWith(KDLine& grain, double x1, double y1, double x2, double y2) {
    KDPoint* head = grain.GetHead();
    KDPoint* tail = grain.GetTail();
    // The grain turns about its midpoint by the difference of the two angles. Example: edge a = 0,
    // grain g = 2.0 gives turn = -2.0; since |2.0| exceeds kQuarterTurn it becomes about 1.1416,
    // leaving the grain near 3.1416, along the edge but pointing back.
    const double a = KMath::Angle(x1, y1, x2, y2);
    const double g = KMath::Angle(head->x, head->y, tail->x, tail->y);
    double turn = a - g;
    if (std::abs(g - a) > kQuarterTurn) turn += kHalfTurn;
    // The midpoint is taken before either end moves, so both ends turn about the same centre and
    // the length is kept.
    const double cx = (head->x + tail->x) / 2, cy = (head->y + tail->y) / 2;
    for (KDPoint* end : {head, tail}) {
        double x = 0, y = 0;
        KMath::Rotate(x, y, end->x, end->y, cx, cy, turn);
        end->x = x;
        end->y = y;
    }
}

void ICorrectTool::MoveEnd(KDLine& grain, bool head, double x, double y) {
    KDPoint* moving = head ? grain.GetHead() : grain.GetTail();
    const KDPoint* other = head ? grain.GetTail() : grain.GetHead();
    // With control held, the end snaps to the axis it is farther along from the other end.
    // Example: other end (0,0), pointer (3,10): |10| > |3|, so x becomes 0 and the line stands
    // upright at (0,10).
    if (m_control) {
        if (std::abs(y - other->y) > std::abs(x - other->x)) {
            x = other->x;
        } else {
            y = other->y;
        }
    }
    moving->x = x;
    moving->y = y;
}

void ICorrectTool::OnMouseMove(unsigned, KDevicePoint, const KPoint& world) {
    KDPattern* piece = SelectedPiece();
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    if (!piece || !dc) {
        if (m_drag != kNoDrag) Exit();
        return;
    }
    const double x = world.x, y = world.y;
    KDPoint* head = nullptr;
    KDPoint* tail = nullptr;
    // The edge test runs on every move because both branches may show the segment icon.
    const bool onSegment = piece->FindLine(dc, x, y, &head, &tail) != 0;
    unsigned icon = KDigitIcons::kCross;
    // During a line drag only edges matter, since the next click aligns to one.
    if (m_drag == kDragLine) {
        if (onSegment) icon = KDigitIcons::kSegment;
    } else {
        KDPoint* point = nullptr;
        double* kind = nullptr;
        if (piece->FindCPoint(dc, x, y, &point, &kind)) {
            icon = *kind == 1.0 ? KDigitIcons::kFreePoint : KDigitIcons::kPoint;
        } else if (piece->FindSiLiuHead(dc, x, y) || piece->FindSiLiuTail(dc, x, y)) {
            icon = KDigitIcons::kGrainEnd;
        } else if (piece->FindSiLiuLine(dc, x, y)) {
            icon = KDigitIcons::kGrainLine;
        } else if (onSegment) {
            icon = KDigitIcons::kSegment;
        }
    }
    SetIconCursor(icon);

    KDLine* grain = Grain(piece);
    // Nothing moves unless a drag holds a grain line and its two reference points.
    if (!grain || m_drag == kNoDrag || m_reference.size() != 2) return;
    if (m_drag == kDragHead || m_drag == kDragTail) {
        MoveEnd(*grain, m_drag == kDragHead, x, y);
    } else {
        // A line drag moves both ends by the step since the last move, then makes the current
        // point the reference for the next one. Example: reference (5,5) and pointer (7,4) move
        // both ends by (2,-1).
        const double dx = x - m_reference[0]->x, dy = y - m_reference[0]->y;
        grain->GetHead()->Move(dx, dy);
        grain->GetTail()->Move(dx, dy);
        for (auto& reference : m_reference) *reference = KPoint(x, y);
    }
    Refresh(0);
}

void ICorrectTool::OnLButtonUp(unsigned, KDevicePoint, const KPoint&) {
    // A line drag is not ended here; it continues until a click, a right press or a double click.
    if (m_drag == kDragHead || m_drag == kDragTail) Exit();
}

void ICorrectTool::OnLButtonDblClk(unsigned, KDevicePoint, const KPoint&) {
    // Exit runs before the question, so the drag is over whatever the answer.
    if (m_drag != kDragLine) return;
    Exit();
    KDPattern* piece = SelectedPiece();
    KDLine* grain = piece ? piece->GetSiLiuLine() : nullptr;
    if (!grain) return;
    if (!KPrompt::Ask("是否按照丝绺线矫正裁片?", "提示")) return;
    const KDPoint* head = grain->GetHead();
    const KDPoint* tail = grain->GetTail();
    const double cx = (head->x + tail->x) / 2, cy = (head->y + tail->y) / 2;
    // Rotates the whole piece about the grain's midpoint by minus the grain's angle, so the grain
    // ends level; a grain at 0.3 gets a turn of -0.3.
    piece->Rotate(cx, cy, -KMath::Angle(head->x, head->y, tail->x, tail->y));
    Refresh(1);
}

void ICorrectTool::OnRButtonDown(unsigned, KDevicePoint, const KPoint&) {
    Exit();
}

void ICorrectTool::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Only the control key changes MoveEnd's snapping; the redraw shows the change at once.
    if (key != kKeyControl) return;
    m_control = 1;
    Refresh(1);
}

void ICorrectTool::OnKeyUp(unsigned key, unsigned, unsigned) {
    if (key != kKeyControl) return;
    m_control = 0;
    Refresh(1);
}

void ICorrectTool::OnDraw(KDC* dc) {
    if (!dc) return;
    // Draw mode 0 applies only while the selected piece is drawn, and the old mode is restored
    // after.
    const int mode = dc->SetDrawMode(0);
    if (KDPattern* piece = SelectedPiece()) piece->DrawSelect(dc);
    dc->SetDrawMode(mode);
}
