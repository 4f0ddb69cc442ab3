/*
 * Copies two outlines into point arrays, scales them together into a window's client area, and
 * flips a part's selection when a press lands inside it. SetParts copies both parts and then calls
 * Fit. Fit builds one bounding box over both parts and uses one scale for it, so the parts keep
 * their relative position and proportions. OnLButtonDown tests the press with Contains against the
 * stored coordinates. Those coordinates are pixels only after a Fit that had room; otherwise they
 * stay in outline units.
 */
#include "drafttools/dialogs/kpatpreviewpresenter.h"

#include <algorithm>

#include "core/model/geometry/kvertexlist.h"

namespace {
constexpr int kMargin = 8;

void Copy(const KVertexList* outline, KPATPreviewPresenter::Part& part) {
    // Resetting first also clears the selection flag, so a null outline gives an empty, unselected
    // part.
    part = {};
    if (outline) {
        part.x = outline->m_x;
        part.y = outline->m_y;
    }
}

// Widens the box by the part; false while nothing was added.
void Extend(const KPATPreviewPresenter::Part& part, bool& any, double& left, double& top,
            double& right, double& bottom) {
    // The first point seeds all four edges, so the box never includes the zero start values; parts
    // with no points leave it untouched.
    for (size_t i = 0; i < part.x.size(); ++i) {
        if (!any) {
            left = right = part.x[i];
            top = bottom = part.y[i];
            any = true;
            continue;
        }
        left = std::min(left, part.x[i]);
        right = std::max(right, part.x[i]);
        top = std::min(top, part.y[i]);
        bottom = std::max(bottom, part.y[i]);
    }
}
}  // namespace

void KPATPreviewPresenter::SetParts(const KVertexList* a, const KVertexList* b, int clientWidth,
                                    int clientHeight) {
    Copy(a, m_a);
    Copy(b, m_b);
    Fit(clientWidth, clientHeight);
}

void KPATPreviewPresenter::GetSelect(bool& a, bool& b) const {
    a = m_a.selected;
    b = m_b.selected;
}

void KPATPreviewPresenter::Fit(int clientWidth, int clientHeight) {
    const int rLeft = kMargin;
    const int rTop = kMargin;
    const int rWidth = clientWidth - 2 * kMargin;
    const int rHeight = clientHeight - 2 * kMargin;
    if (rWidth <= 0 || rHeight <= 0) {
        return;  // a scale from an empty room would be infinite or negative
    }
    bool any = false;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    Extend(m_a, any, left, top, right, bottom);
    Extend(m_b, any, left, top, right, bottom);
    const double width = right - left;
    const double height = bottom - top;
    // s is outline units per pixel, and the larger ratio makes the limiting side fill the room.
    // Example: a box 200 wide and 100 high in a 100 by 100 room gives s = max(2, 1) = 2. The box
    // then spans 100 by 50 pixels, dx = 8 + (50 - 50) = 8 and dy = 8 + (50 - 25) = 33. rWidth / 2
    // is integer division, so an odd room drops half a pixel.
    const double s = std::max(width / rWidth, height / rHeight);
    // With no points at all, or with every point coinciding, s is 0, and dividing by it would give
    // infinities.
    if (!any || s == 0) {
        return;
    }
    const double dx = rLeft + (rWidth / 2 - width / s / 2);
    const double dy = rTop + (rHeight / 2 - height / s / 2);
    for (Part* part : {&m_a, &m_b}) {
        for (size_t i = 0; i < part->x.size(); ++i) {
            // Y is not flipped: the box's top maps to dy, as in client pixels.
            part->x[i] = (part->x[i] - left) / s + dx;
            part->y[i] = (part->y[i] - top) / s + dy;
        }
    }
}

// Each part is tested on its own, so a press where both outlines overlap flips both. When both
// parts hold the same outline they always flip together.
void KPATPreviewPresenter::OnLButtonDown(double x, double y) {
    if (Contains(m_a, x, y)) {
        m_a.selected = !m_a.selected;
    }
    if (Contains(m_b, x, y)) {
        m_b.selected = !m_b.selected;
    }
}

bool KPATPreviewPresenter::Contains(const Part& part, double x, double y) {
    const size_t n = part.x.size();
    // Fewer than three points enclose no area.
    if (n < 3) {
        return false;
    }
    int winding = 0;
    // j trails i, so each edge runs from the previous vertex to the current one, and the first
    // pass closes the outline from the last vertex back to the first.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double x1 = part.x[j];
        const double y1 = part.y[j];
        const double x2 = part.x[i];
        const double y2 = part.y[i];
        // side is the cross product: positive when the point lies left of the edge. An upward edge
        // crossing the point's height with the point on its left adds one, and a downward edge
        // with the point on its right subtracts one.
        const double side = (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1);
        if (y1 <= y) {
            if (y2 > y && side > 0) {
                ++winding;
            }
        } else if (y2 <= y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}
