/*
 * A Qt proxy style that paints the menu bar, toolbars, status bar and dock titles with one tiled
 * picture and leaves every other element to a Fusion-based style. FillWithBitmap works out where
 * the tile grid starts, so bars docked in the same frame continue one pattern. drawControl and
 * drawPrimitive pick the elements to cover with tiles; for menu items and dock titles they then
 * draw the normal content over the tiles with a transparent background.
 */
#include "apps/draftor/widgets/cbitmapvisualmanager.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/widgets/kdeferrediconstyle.h"

// The base style is Fusion wrapped in KDeferredIconStyle; QProxyStyle takes ownership of the base
// style it is given.
CBitmapVisualManager::CBitmapVisualManager(const QPixmap& skin, const QWidget& frame)
    : QProxyStyle(new KDeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion")))),
      m_skin(skin),
      m_frame(frame) {}

void CBitmapVisualManager::FillWithBitmap(QPainter* painter, const QRect& rect, const QWidget* widget) const {
    // A null skin has zero width and height, so this return also keeps the modulo below from
    // dividing by zero.
    if (m_skin.isNull() || rect.isEmpty()) {
        return;
    }
    // Tiles start at the frame's origin, so they line up across bars; a bar
    // floating in a window of its own starts them at its corner.
    QPoint origin = rect.topLeft();
    if (widget && widget->window() == &m_frame) {
        origin = widget->mapTo(&m_frame, QPoint(0, 0)) + rect.topLeft();
    }
    // Example: with a 64-pixel-wide skin and an origin 150 pixels into the frame, the offset is
    // 150 % 64 = 22, so the tile column that starts at the frame's left edge carries on across
    // this bar.
    const QPoint offset(origin.x() % m_skin.width(), origin.y() % m_skin.height());
    painter->drawTiledPixmap(rect, m_skin, offset);
}

void CBitmapVisualManager::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    switch (element) {
    case CE_MenuBarEmptyArea:
    // Toolbars and the empty part of the menu bar get only the tiles; the base style draws nothing
    // here.
    case CE_ToolBar: FillWithBitmap(painter, option->rect, widget); return;
    case CE_MenuBarItem: {
        FillWithBitmap(painter, option->rect, widget);
        // The item draws its text (and highlight) over the tiles.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem over = *item;
            // Without the transparent window brush the base style would fill the item with its own
            // colour and hide the tiles.
            over.palette.setBrush(QPalette::Window, Qt::transparent);
            QProxyStyle::drawControl(element, &over, painter, widget);
            return;
        }
        break;
    }
    case CE_DockWidgetTitle: {
        FillWithBitmap(painter, option->rect, widget);
        if (const auto* title = qstyleoption_cast<const QStyleOptionDockWidget*>(option)) {
            // A copy of the option with black text and transparent fills, so the title text reads
            // over the picture without a painted background.
            QStyleOptionDockWidget black = *title;
            black.palette.setColor(QPalette::WindowText, Qt::black);
            black.palette.setBrush(QPalette::Window, Qt::transparent);
            black.palette.setBrush(QPalette::Button, Qt::transparent);
            QProxyStyle::drawControl(element, &black, painter, widget);
            return;
        }
        break;
    }
    default: break;
    }
    // Reached by every other element, and by a menu item or dock title whose option is not of the
    // expected type; those draw normally over the tiles already laid down.
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CBitmapVisualManager::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
    switch (element) {
    case PE_PanelMenuBar:
    case PE_PanelStatusBar:
    // These panels are covered only with tiles and never reach the base style.
    case PE_PanelToolBar: FillWithBitmap(painter, option->rect, widget); return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget); return;
    }
}
