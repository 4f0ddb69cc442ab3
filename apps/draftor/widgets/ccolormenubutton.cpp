/*
 * A tool button whose drop-down menu holds a CColorGrid; a pick from the grid or through Pick
 * stores the colour, repaints the button's swatch and then calls the owner's handler. The button's
 * object name is its command id, so it can be found by that number.
 */
#include "apps/draftor/widgets/ccolormenubutton.h"

#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

#include "apps/draftor/widgets/ccolorgrid.h"

CColorMenuButton::CColorMenuButton(unsigned id, const QString& tooltip, QWidget* parent) : QToolButton(parent) {
    setObjectName(QString::number(id));
    setText(QStringLiteral("文本颜色"));
    setToolTip(tooltip);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);

    auto* menu = new QMenu(this);
    m_palette = new CColorGrid(menu);
    // The menu is closed before the colour is applied, so the handler runs with the palette
    // already gone from the screen.
    m_palette->SetPickHandler([this, menu](const QColor& color) {
        menu->close();
        Picked(color);
    });
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(m_palette);
    menu->addAction(action);
    setMenu(menu);
    // The swatch starts in the default colour, black.
    ShowSwatch();
}

QToolButton* CColorMenuButton::ColorButton(int index) const {
    return m_palette->ColorButton(index);
}

void CColorMenuButton::Pick(int index) {
    // An index outside the table yields an invalid colour and nothing changes.
    const QColor color = CColorGrid::ColorAt(index);
    if (color.isValid()) {
        Picked(color);
    }
}

// The button's own colour and swatch are updated before the handler runs, so a handler calling
// GetColor already sees the new colour.
void CColorMenuButton::Picked(const QColor& color) {
    SetColor(color);
    if (m_picked) {
        m_picked(color);
    }
}

void CColorMenuButton::SetColor(const QColor& color) {
    m_color = color;
    ShowSwatch();
}

void CColorMenuButton::ShowSwatch() {
    // A 16 × 6 strip of the current colour, shown under the label.
    QPixmap swatch(16, 6);
    swatch.fill(m_color);
    setIcon(swatch);
}
