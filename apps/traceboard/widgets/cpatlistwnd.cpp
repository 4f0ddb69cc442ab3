/*
 * Draws the layer's pieces as a grid of thumbnail cells in a scroll area. CPatListLayout works out
 * the geometry: columns, cell origins, thumbnail scale, hit testing and scroll steps. This widget
 * supplies the viewport size, the scroll values and the font's line height. Each paint renders a
 * whole new image, so selection and scroll changes need only viewport()->update(). A left click
 * selects a piece in the layer and calls the selected callback; a double click while a piece is
 * selected calls the edit callback.
 */
#include "apps/traceboard/widgets/cpatlistwnd.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QWheelEvent>

#include "apps/traceboard/pane/cpatlistlayout.h"
#include "core/model/geometry/kpolygon.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "platform/widgets/kscrollbaraction.h"

namespace {
namespace L = CPatListLayout;

// Fill and frame colours for the selected piece and for the others.
const QColor kSelectedFill(240, 100, 30);
const QColor kFill(152, 230, 152);
const QColor kSelectedFrame(0, 0, 128);
const QColor kFrame(128, 128, 128);

}  // namespace

// Both bars are always shown, with empty ranges until Refresh. Only the vertical range is ever
// set, so horizontal scrolling stays at 0. Slider actions go through OnScrollAction so the layout
// decides each step.
CPatListWnd::CPatListWnd(KDLayer& layer, QWidget* parent)
    : QAbstractScrollArea(parent), m_layer(layer) {
    setObjectName(QStringLiteral("PATLIST"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setSingleStep(L::kLine);
    verticalScrollBar()->setPageStep(L::kPage);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(action); });
    // The pane's 12-pixel CJK face.
    m_font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    m_font.setPixelSize(12);
}

// The same height feeds the label row in Render and in HitTest, so drawing and clicking agree on
// cell size.
int CPatListWnd::LineHeight() const {
    return QFontMetrics(m_font).height();
}

// When both extents are zero, the previous range and position are kept. Otherwise the view jumps
// to the end (toEnd) or the top.
void CPatListWnd::Refresh(bool toEnd) {
    const QSize client = viewport()->size();
    const L::Extent extent = L::ScrollExtent(m_layer.GetCount(), client.width(), client.height());
    if (extent.width != 0 || extent.height != 0) {
        verticalScrollBar()->setRange(0, extent.height);
        verticalScrollBar()->setValue(toEnd ? extent.height : 0);
    }
    viewport()->update();
}

QImage CPatListWnd::Render() const {
    const QSize client = viewport()->size();
    // Grown to at least 1×1, so an unsized viewport still gives a valid image.
    QImage image(client.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(m_font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const KDevicePoint scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
    const int columns = L::Columns(client.width());
    const int lineHeight = LineHeight();
    const double scale = L::Scale(m_layer);
    const KDPattern* selected = m_layer.GetSelectedDPattern();
    for (int i = 0; i < m_layer.GetCount(); ++i) {
        const KDevicePoint cell = L::CellOrigin(i, columns, scroll, lineHeight);
        // Cells outside the viewport are skipped before their outline is fetched.
        if (!L::IsCellVisible(cell, {client.width(), client.height()}, scroll)) continue;
        const KDPattern* piece = m_layer.GetAt(i);
        double rect[4] = {};
        piece->Rect(rect[0], rect[1], rect[2], rect[3]);
        KPolygon outline;
        piece->GetOutline(outline);
        QPolygon shown;
        for (size_t k = 0; k < outline.m_x.size(); ++k) {
            // Each point is placed by the piece's bounding rectangle, the cell origin and one
            // scale shared by all pieces.
            const KDevicePoint at = L::ThumbPoint(outline.m_x[k], outline.m_y[k], rect, cell, scale);
            shown << QPoint(at.x, at.y);
        }
        const bool isSelected = piece == selected;
        painter.setPen(Qt::NoPen);
        painter.setBrush(isSelected ? kSelectedFill : kFill);
        // Filled first with no pen. The black outline at the end is drawn over the fill and the
        // cell frame.
        painter.drawPolygon(shown, Qt::WindingFill);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(isSelected ? kSelectedFrame : kFrame, 1));
        painter.drawRect(cell.x, cell.y, L::kCell - 1, L::kCell - 1);
        painter.setPen(QPen(Qt::black, 1));
        // The label sits 2 pixels below the cell, one line high.
        const std::string label = L::Label(piece->GetPatternInfo());
        painter.drawText(QRect(cell.x, cell.y + L::kCell + 2, 10000, lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(label));
        painter.drawPolygon(shown);
    }
    return image;
}

void CPatListWnd::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, Render());
}

void CPatListWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Refresh(false);
}

void CPatListWnd::scrollContentsBy(int, int) {
    viewport()->update();
}

void CPatListWnd::OnScrollAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    // The layout turns the action into a new slider position from the current value, slider
    // position and maximum.
    bar->setSliderPosition(
        L::Scroll(KScrollCodeOfAction(action), bar->value(), bar->sliderPosition(), bar->maximum()));
}

void CPatListWnd::wheelEvent(QWheelEvent* event) {
    // Only the sign of the wheel delta counts: each event moves one line.
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(L::Scroll(delta > 0 ? KScrollCode::kLineUp : KScrollCode::kLineDown,
                                bar->value(), 0, bar->maximum()));
    }
    event->accept();
}

void CPatListWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const KDevicePoint scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
        const QPoint at = event->position().toPoint();
        const int index = L::HitTest({at.x(), at.y()}, m_layer.GetCount(),
                                     L::Columns(viewport()->width()), scroll, LineHeight());
        // A negative index means the click hit no cell, which leaves the selection unchanged.
        if (index >= 0) {
            m_layer.SetSelectedDPattern(m_layer.GetAt(index));
            viewport()->update();
            if (m_onSelected) m_onSelected();
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CPatListWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    // Acts only on the left button, with a piece selected and an edit callback set; the repaint
    // shows any change the edit made.
    if (event->button() == Qt::LeftButton && m_layer.GetSelectedDPattern() && m_onEdit) {
        m_onEdit();
        viewport()->update();
    }
}
