/*
 * Draws two closed outlines and an open line, scaled to fit the widget inside a margin. Clicking
 * inside an outline toggles its highlight. SetOutlines closes each polygon and clears both
 * highlights. Every paint calls Fit, which rewrites the stored coordinates in place, so after the
 * first paint they are widget pixels. Fit sizes everything from the outlines' bounds alone; the
 * line gets the same transform.
 */
#include "apps/draftor/widgets/coutlinepreviewwnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {
const QColor kFillA{210, 255, 255};
const QColor kFillAHighlighted{220, 172, 255};
const QColor kFillB{200, 255, 255};
const QColor kFillBHighlighted{210, 172, 255};

// Repeating the first vertex lets drawPolyline draw the closing edge; an empty outline stays
// empty.
void Close(KPolygon& outline) {
    if (!outline.m_x.empty()) {
        outline.m_x.push_back(outline.m_x.front());
        outline.m_y.push_back(outline.m_y.front());
    }
}

// Vertices truncated to pixels.
QPolygon Pixels(const KVertexList& chain) {
    QPolygon points;
    // Points are paired only up to the shorter of the two coordinate arrays.
    for (size_t i = 0; i < chain.m_x.size() && i < chain.m_y.size(); ++i) {
        points << QPoint(static_cast<int>(chain.m_x[i]), static_cast<int>(chain.m_y[i]));
    }
    return points;
}

bool Inside(const KVertexList& chain, const QPoint& point) {
    // The hit test uses the same truncated pixels and winding rule that the fill uses.
    return QRegion(Pixels(chain), Qt::WindingFill).contains(point);
}

// Each coordinate is shifted first and then divided: x 100, dx 20 and scale 2 give 60.
void Transform(KVertexList& chain, double dx, double dy, double scale) {
    for (double& x : chain.m_x) {
        x = (x + dx) / scale;
    }
    for (double& y : chain.m_y) {
        y = (y + dy) / scale;
    }
}
}  // namespace

COutlinePreviewWnd::COutlinePreviewWnd(QWidget* parent) : QWidget(parent) {}

void COutlinePreviewWnd::SetOutlines(KPolygon first, KPolygon second) {
    m_outlineA = std::move(first);
    m_outlineB = std::move(second);
    Close(m_outlineA);
    Close(m_outlineB);
    m_highlightA = false;
    m_highlightB = false;
}

void COutlinePreviewWnd::SetLine(KPolyline line) {
    m_line = std::move(line);
}

void COutlinePreviewWnd::Fit() {
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int W = area.width();
    const int H = area.height();
    if (!HasRoom() || (m_outlineA.m_x.empty() && m_outlineB.m_x.empty())) {
        return;
    }
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool any = false;
    for (const KPolygon* outline : {&m_outlineA, &m_outlineB}) {
        if (outline->m_x.empty()) {
            continue;
        }
        double l = 0, t = 0, r = 0, b = 0;
        outline->Rect(l, t, r, b);
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    // The larger ratio makes both sides fit: bounds 400 by 100 in a 200 by 200 area give max(2,
    // 0.5) = 2. Zero extent in both directions gives 0 and leaves the coordinates untouched.
    const double scale = std::max((right - left) / W, (bottom - top) / H);
    if (scale == 0) {
        return;
    }
    // With left 0, right 400, area.left 5, W 200 and scale 2, offsetX is 10. Then x 0 maps to 5
    // and x 400 maps to 205. In y, top 0 and bottom 100 with area.top 5 and H 200 give offsetY
    // 160, so y maps to 80..130, centred on 105.
    const double offsetX = area.left() * scale - left + (W / 2 - (right - left) / scale / 2) * scale;
    const double offsetY = area.top() * scale - top + (H / 2 - (bottom - top) / scale / 2) * scale;
    for (KVertexList* chain : std::initializer_list<KVertexList*>{&m_outlineA, &m_outlineB, &m_line}) {
        Transform(*chain, offsetX, offsetY, scale);
    }
}

bool COutlinePreviewWnd::HasRoom() const {
    return width() > 2 * kMargin && height() > 2 * kMargin;
}

void COutlinePreviewWnd::paintEvent(QPaintEvent*) {
    Fit();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!HasRoom()) {
        return;
    }
    const QPolygon a = Pixels(m_outlineA);
    const QPolygon b = Pixels(m_outlineB);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_highlightA ? kFillAHighlighted : kFillA);
    // B is filled after A, so B covers A where they overlap.
    painter.drawPolygon(a, Qt::WindingFill);
    painter.setBrush(m_highlightB ? kFillBHighlighted : kFillB);
    painter.drawPolygon(b, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
    // A's edge is dotted and B's is solid; either turns red while highlighted.
    painter.setPen(QPen(m_highlightA ? Qt::red : Qt::black, 1, Qt::DotLine));
    painter.drawPolyline(a);
    painter.setPen(QPen(m_highlightB ? Qt::red : Qt::black, 1, Qt::SolidLine));
    painter.drawPolyline(b);
    painter.drawPolyline(Pixels(m_line));
}

void COutlinePreviewWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && HasRoom()) {
        const QPoint at = event->position().toPoint();
        // Both checks run, so one press inside an overlap toggles both outlines.
        if (Inside(m_outlineA, at)) {
            m_highlightA = !m_highlightA;
        }
        if (Inside(m_outlineB, at)) {
            m_highlightB = !m_highlightB;
        }
        update();
    }
    QWidget::mousePressEvent(event);
}
