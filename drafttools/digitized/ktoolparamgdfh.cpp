/*
 * Places a second digitized piece, the node, against the current piece's clean outline and then
 * moves one of the second piece's points onto a point of the current piece. The right button, when
 * no picks or walk are active, chooses the other piece and builds the node with CreatePATNode. A
 * press on a node point starts the picks, a press on a piece point records the start pair and
 * begins a walk, mouse moves drive the walk preview, and the next press fixes the walk through
 * UpdatePATNode and marks the node placed. Picks on the placed node then end in MatchPoint, which
 * commits the change and rebuilds the node unplaced. Node() drops the node, the picks and the
 * reverse flag once the node's piece is no longer alive.
 */
#include "drafttools/digitized/ktoolparamgdfh.h"

#include <memory>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/knumbertext.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr const char* kNotDigitized = "非数字层,不能作数字层缝合!";
constexpr const char* kSewTitle = "缝合";

// The outline as an open chain that comes back to its first vertex.
KPolyline Closed(const KPolygon& outline) {
    KPolyline chain;
    chain.m_x = outline.m_x;
    chain.m_y = outline.m_y;
    if (!chain.m_x.empty()) {
        chain.m_x.push_back(chain.m_x.front());
        chain.m_y.push_back(chain.m_y.front());
    }
    return chain;
}

// Rotates the point about the centre by the angle, writing the result back into the same point.
void Turn(KPoint& point, const KPoint& center, double angle) {
    KMath::Rotate(point.x, point.y, point.x, point.y, center.x, center.y, angle);
}

}  // namespace

KToolParamGDFH::KToolParamGDFH(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamGDFH::~KToolParamGDFH() = default;

bool KToolParamGDFH::CanMove() {
    if (!CheckDigitized(kNotDigitized, "无数字点,不能作数字层缝合!", kSewTitle)) {
        return false;
    }
    // Besides the digitized checks, a frame that already has parametric objects is refused.
    if (!GetParamObjectS(KDocument::GetCurrFrame()).empty()) {
        KPrompt::Message("已经做过参数化,不能做缝合处理!");
        return false;
    }
    return true;
}

void KToolParamGDFH::Enter() {
    // The node is kept across Enter; only the picks and the direction are reset.
    m_bReverse = false;
    m_arrObject.Clear();
}

void KToolParamGDFH::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_pNode.reset();
    m_arrObject.Clear();
    m_bReverse = false;
    Refresh(1);
}

int KToolParamGDFH::IsIdeal() {
    // 1 with no current frame or with no picks, else 0.
    return !KDocument::GetCurrFrame() || m_arrObject.IsEmpty() ? 1 : 0;
}

const KToolParamGDFH::PATTERN_NODE* KToolParamGDFH::Node() {
    if (m_pNode && !KToolParamPATCombine::IsNodeAlive(m_pNode.get())) {
        m_pNode.reset();
        m_arrObject.Clear();
        m_bReverse = false;
    }
    return m_pNode.get();
}

void KToolParamGDFH::CreatePATNode(KPattern* current, KPattern* other) {
    // The node is dropped first, so when either piece has no clean outline rule no node is left.
    m_pNode.reset();
    if (!CleanOutlineRule(current) || !CleanOutlineRule(other)) {
        return;
    }
    const KPoint shift = KToolParamPATCombine::NodeShift(current, other);
    std::unique_ptr<::PATTERN_NODE> base =
        KToolParamPATCombine::CreatePATNode(other, shift.x, shift.y);
    // The node built at the shift is moved into the base part of a default-built node, so placed
    // and walking start false and the walk starts at zero; the shift is kept for MatchPoint to
    // undo.
    m_pNode = std::make_unique<PATTERN_NODE>();
    static_cast<::PATTERN_NODE&>(*m_pNode) = std::move(*base);
    m_pNode->shift = shift;
}

void KToolParamGDFH::UpdatePATNode(PATTERN_NODE* node) {
    // Moves by walkShift and then turns about the centre, the same order in which WalkPATNode
    // places walk.outline, so the fixed node matches the last preview.
    for (KPoint& point : node->points) {
        point.Move(node->walkShift.x, node->walkShift.y);
        Turn(point, node->center, node->walkAngle);
    }
    node->outline.Move(node->walkShift.x, node->walkShift.y);
    node->outline.Rotate(node->center.x, node->center.y, node->walkAngle);
}

bool KToolParamGDFH::WalkPATNode(const KPoint& mouse, KWalk& walk) const {
    const KPattern* current = CurrentPiece();
    if (!m_pNode || !current || !current->GetCleanOutline()) {
        return false;
    }
    const KPolygon& pieceOutline = *current->GetCleanOutline();
    const KPolyline c = Closed(pieceOutline);
    const KPolyline n = Closed(m_pNode->outline);
    const double perimeter = c.GetLength();
    const double nodeLength = n.GetLength();
    if (perimeter <= 0 || nodeLength <= 0) {
        return false;
    }
    double sx = m_pNode->pieceStart.x;
    double sy = m_pNode->pieceStart.y;
    // The start point and the mouse are both mapped onto the closed piece chain, and d is the arc
    // distance between them, which is negative when the mouse lies before the start.
    c.MapPoint(&sx, &sy);
    double tx = mouse.x;
    double ty = mouse.y;
    c.MapPoint(&tx, &ty);
    const double d = c.LengthMapPoint(tx, ty) - c.LengthMapPoint(sx, sy);
    const double sn = n.LengthMapPoint(m_pNode->nodeStart.x, m_pNode->nodeStart.y);
    double w = 0;
    double g = 0;
    // Forward, w wraps d into [0, perimeter) and the node arc runs the other way (g = sn - w), as
    // in a seam: with perimeter 100, start at arc 90 and mouse at arc 10, d = -80 and w = 20.
    // Reversed, the same case gives w = 80 and g = sn + w.
    if (!m_bReverse) {
        w = d >= 0 ? d : d + perimeter;
        g = sn - w;
    } else {
        w = d <= 0 ? -d : perimeter - d;
        g = sn + w;
    }
    // Wraps g into [0, nodeLength) so the node arc can go around the node outline more than once.
    while (g > 0 && g >= nodeLength) {
        g -= nodeLength;
    }
    while (g < 0) {
        g += nodeLength;
    }
    double qx = 0;
    double qy = 0;
    n.MapLengthPoint(&qx, &qy, g, 1);
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
    pieceOutline.GetTangent(&c1x, &c1y, &c2x, &c2y, tx, ty);
    double n1x = 0, n1y = 0, n2x = 0, n2y = 0;
    m_pNode->outline.GetTangent(&n1x, &n1y, &n2x, &n2y, qx, qy);
    walk.contact = KPoint(tx, ty);
    walk.length = w;
    walk.nodeArc = g;
    // The turn sets the node's tangent at Q opposite to the piece's tangent at T; the outline is
    // moved by T - Q so Q lands on T, then turned about T.
    walk.angle = KMath::Angle(c1x, c1y, c2x, c2y) - KMath::Angle(n1x, n1y, n2x, n2y) + kHalfTurn;
    walk.dx = tx - qx;
    walk.dy = ty - qy;
    walk.outline = m_pNode->outline;
    walk.outline.Move(walk.dx, walk.dy);
    walk.outline.Rotate(tx, ty, walk.angle);
    return true;
}

void KToolParamGDFH::StartPicks(KDC* dc, const KPoint& local) {
    if (const KPoint* node = KToolParamPATCombine::FindNodePoint(dc, m_pNode.get(), local)) {
        // The pick list holds a tool-owned copy of the node point's coordinates and starts the
        // rubber band at the press; a press beside the node points starts nothing.
        m_arrObject.AddTemporary(std::make_unique<KPoint>(node->x, node->y));
        m_arrObject.StartRubberBand(local.x, local.y);
    }
}

void KToolParamGDFH::MatchPoint(KDC* dc, const KPoint& d) {
    // The second piece is read before CreatePATNode resets m_pNode, so the rebuild still gets it.
    KPattern* second = m_pNode->pattern;
    const KPoint* first = m_arrObject.AtAs<KPoint>(0);
    const KPoint* node =
        first ? KToolParamPATCombine::FindNodePoint(dc, m_pNode.get(), *first) : nullptr;
    KPoint* target = KToolParamPATCombine::GetPATPoint(
        second, KToolParamPATCombine::FindNodePoint(m_pNode.get(), node));
    if (!target) {
        return;
    }
    KToolEdit edit(*this);
    KPoint moved(d.x, d.y);
    // Undoes the node's placement in reverse order: the walk's turn, then its move, then the node
    // shift. With no turn, walkShift (5, 0), shift (100, 0) and D (120, 10), the second piece's
    // point becomes (15, 10).
    Turn(moved, m_pNode->center, -m_pNode->walkAngle);
    moved.Move(-m_pNode->walkShift.x, -m_pNode->walkShift.y);
    moved.Move(-m_pNode->shift.x, -m_pNode->shift.y);
    target->x = moved.x;
    target->y = moved.y;
    KPattern* current = CurrentPiece();
    edit.Done({}, KToolEdit::kCreateAll);
    // The node comes back beside the current piece, showing the moved point.
    CreatePATNode(current, second);
    Refresh(1);
}

void KToolParamGDFH::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    if (!IsDigitized(KDocument::GetCurrFrame())) {
        Warn(kNotDigitized, kSewTitle);
        return;
    }
    // Without a live node, presses do nothing.
    if (!Node()) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    if (m_pNode->walking) {
        KWalk walk;
        // The walk is fixed at the last mouse position, not at the press point; when it cannot be
        // computed, the walk goes on.
        if (WalkPATNode(m_pNode->mouse, walk)) {
            m_pNode->center = walk.contact;
            m_pNode->walkShift = KPoint(walk.dx, walk.dy);
            m_pNode->walkAngle = walk.angle;
            m_pNode->walking = false;
            m_pNode->placed = true;
            UpdatePATNode(m_pNode.get());
            Refresh(0);
        }
        return;
    }
    if (m_arrObject.IsEmpty()) {
        // Only an unplaced node needs the CanMove checks before its picks start.
        if (m_pNode->placed || CanMove()) {
            StartPicks(dc, local);
        }
        return;
    }
    const KPoint* piecePoint = PointAt(world);
    if (!piecePoint) {
        return;
    }
    if (m_pNode->placed) {
        MatchPoint(dc, *piecePoint);
        m_arrObject.Clear();
        Refresh(1);
        return;
    }
    // The walk starts with the mouse on the piece start, so its first preview has w = 0 and g =
    // sn.
    m_pNode->nodeStart = *m_arrObject.AtAs<KPoint>(0);
    m_pNode->pieceStart = KPoint(piecePoint->x, piecePoint->y);
    m_pNode->mouse = m_pNode->pieceStart;
    m_pNode->walking = true;
    m_arrObject.Clear();
    Refresh(0);
}

void KToolParamGDFH::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // Drops a stale node before the checks below.
    Node();
    if (!m_arrObject.IsEmpty()) {
        // With picks active, Exit also drops the node itself.
        Exit();
        return;
    }
    // A running walk only stops, and the node stays unplaced.
    if (m_pNode && m_pNode->walking) {
        m_pNode->walking = false;
        Refresh(1);
        return;
    }
    KPattern* current = CurrentPiece();
    if (!IsDigitized(current)) {
        Warn(kNotDigitized, kSewTitle);
        return;
    }
    // Any previous node is dropped before another piece is chosen; cancelling the choice leaves no
    // node.
    Exit();
    if (KPattern* other = ChooseOtherPiece(current)) {
        CreatePATNode(current, other);
        Refresh(1);
    }
}

void KToolParamGDFH::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (key == kKeyShift || key == kKeyControl) {
        m_bReverse = !m_bReverse;
        Refresh(0);
    }
}

void KToolParamGDFH::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* current = CurrentPiece();
    if (!IsUsable() || !IsDigitized(current)) {
        return;
    }
    const KPoint local = ToFrame(world);
    KDC* dc = m_pView->GetKDC();
    const bool over = (Node() && KToolParamPATCombine::FindNodePoint(dc, m_pNode.get(), local)) ||
                      KToolParamPATCombine::FindPATPoint(dc, current, local);
    SetIconCursor(over ? kCursorPoint : kCursorNothing);
    // The rubber band and the node's mouse follow the frame-local point, which WalkPATNode
    // expects.
    m_arrObject.MoveRubberBand(local.x, local.y);
    if (m_pNode) {
        m_pNode->mouse = local;
    }
    Refresh(0);
}

void KToolParamGDFH::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame || !Node()) {
        return;
    }
    KPreviewPen pen(dc, frame);
    m_pNode->outline.Draw(dc);
    for (const KPoint& point : m_pNode->points) {
        point.Draw(dc);
    }
    const KPoint* first = m_arrObject.AtAs<KPoint>(0);
    const KPoint* moving = m_arrObject.RubberBand();
    // While walking, the preview shows the walked outline, the contact point and the walked length
    // to two decimals; before a walk, a straight rubber line; on a placed node, a horizontal then
    // a vertical segment.
    if (!m_pNode->placed && m_pNode->walking) {
        KWalk walk;
        if (WalkPATNode(m_pNode->mouse, walk)) {
            walk.outline.Draw(dc);
            dc->DrawPoint(walk.contact.x, walk.contact.y, 0);
            dc->TextOut(walk.contact.x + 5, walk.contact.y, "长度 " + FormatFixed(walk.length, 2));
        }
    } else if (first && moving && !m_pNode->placed) {
        dc->DrawLine(first->x, first->y, moving->x, moving->y, 0, 2);
    } else if (first && moving) {
        dc->DrawLine(first->x, first->y, moving->x, first->y, 0, 0);
        dc->DrawLine(moving->x, first->y, moving->x, moving->y, 0, 2);
    }
}
