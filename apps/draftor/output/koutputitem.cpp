/*
 * Holds one piece's placement on the layout and derives its geometry on demand. GetOutline picks
 * the polygon the item stands for, and BoxCenter takes the middle of that polygon's box. Place
 * turns an object about that centre by the item's angle, then moves it by the item's position.
 * GetRect, PtIsIn and GetPlacedOutline each work on a freshly placed copy, so they follow any
 * later Move, SetAngle or Normalize.
 */
#include "apps/draftor/output/koutputitem.h"

#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kpattern.h"

KOutputItem::KOutputItem(KOutputLayout* owner, KPattern* pattern)
    : m_owner(owner), m_pattern(pattern), m_position(0, 0) {}

KPolygon KOutputItem::GetOutline() const {
    // Without a piece every geometric query sees an empty outline.
    if (!m_pattern) {
        return KPolygon();
    }
    if (!m_pattern->GetCoarseOutline()) {
        const KPolygon* clean = m_pattern->GetCleanOutline();
        return clean ? KPolygon(*clean) : KPolygon();
    }
    const KMarkData& grading = m_pattern->GetMarkData();
    // Searching from the end makes the last matching graded size win.
    for (int i = grading.GetMarkEndingCount() - 1; i >= 0; --i) {
        KMarkEnding* size = grading.GetAtMarkEnding(i);
        if (m_sizeName.empty() || size->GetSizeName() == m_sizeName) {
            return KPolygon(size->GetCoarseOutline());
        }
    }
    return KPolygon();
}

namespace {
void BoxCenter(const KPolygon& outline, double& x, double& y) {
    double l = 0, t = 0, r = 0, b = 0;
    outline.Rect(l, t, r, b);
    x = (l + r) / 2;
    y = (t + b) / 2;
}
}  // namespace

void KOutputItem::GetCenter(double& x, double& y) const {
    BoxCenter(GetOutline(), x, y);
}

void KOutputItem::Place(KObject& object, double centerX, double centerY) const {
    // Turning before moving keeps the pivot at the unturned outline's centre; in the other order
    // the turn would pivot about a point the move has already shifted away.
    object.Rotate(centerX, centerY, m_angle);
    object.Move(m_position.x, m_position.y);
}

KPolygon KOutputItem::GetPlacedOutline() const {
    KPolygon outline = GetOutline();
    double cx = 0, cy = 0;
    BoxCenter(outline, cx, cy);
    Place(outline, cx, cy);
    return outline;
}

void KOutputItem::GetRect(double& left, double& top, double& right, double& bottom) const {
    left = top = right = bottom = 0;
    GetPlacedOutline().Rect(left, top, right, bottom);
}

bool KOutputItem::PtIsIn(double x, double y) const {
    // True only for a positive result of the polygon's own test.
    return GetPlacedOutline().PtIsIn(x, y) > 0;
}

void KOutputItem::Move(double dx, double dy) {
    // Adds to the position, so the arrangement's moves apply on top of the position Normalize set.
    m_position.x += dx;
    m_position.y += dy;
}

void KOutputItem::Normalize() {
    KPolygon outline = GetOutline();
    double cx = 0, cy = 0;
    BoxCenter(outline, cx, cy);
    outline.Rotate(cx, cy, m_angle);
    double l = 0, t = 0, r = 0, b = 0;
    outline.Rect(l, t, r, b);
    // The position is replaced, not added to: a turned box at left -30, top 15 gives (30, -15),
    // which puts its corner at the origin whatever position the item held before.
    m_position.x = -l;
    m_position.y = -t;
}
