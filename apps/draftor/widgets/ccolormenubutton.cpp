#include "apps/draftor/widgets/ccolormenubutton.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "apps/draftor/widgets/draftorcolortable.h"

namespace {
constexpr int kSwatch = 14;

QColor TableColor(const DraftorColorTable::NamedColor& entry) {
    return {entry.red, entry.green, entry.blue};
}
}  // namespace

CColorMenuButton::CColorMenuButton(unsigned id, const QString& tooltip, QWidget* parent) : QToolButton(parent) {
    setObjectName(QString::number(id));
    setText(QStringLiteral("文本颜色"));
    setToolTip(tooltip);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);

    auto* menu = new QMenu(this);
    m_palette = new QWidget(menu);
    m_palette->setObjectName(QStringLiteral("palette"));
    auto* grid = new QGridLayout(m_palette);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    const auto colors = DraftorColorTable::Colors();
    for (size_t i = 0; i < colors.size(); ++i) {
        auto* button = new QToolButton(m_palette);
        button->setObjectName(QString::number(i));
        button->setToolTip(QString::fromUtf8(colors[i].name));
        button->setAutoRaise(true);
        QPixmap swatch(kSwatch, kSwatch);
        swatch.fill(TableColor(colors[i]));
        button->setIcon(swatch);
        connect(button, &QToolButton::clicked, this, [this, i, menu] {
            menu->close();
            Pick(static_cast<int>(i));
        });
        const int index = static_cast<int>(i);
        grid->addWidget(button, index / DraftorColorTable::kColumns, index % DraftorColorTable::kColumns);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(m_palette);
    menu->addAction(action);
    setMenu(menu);
    ShowSwatch();
}

QToolButton* CColorMenuButton::ColorButton(int index) const {
    return m_palette->findChild<QToolButton*>(QString::number(index));
}

void CColorMenuButton::Pick(int index) {
    const auto colors = DraftorColorTable::Colors();
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        return;
    }
    const QColor color = TableColor(colors[static_cast<size_t>(index)]);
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
    QPixmap swatch(16, 6);
    swatch.fill(m_color);
    setIcon(swatch);
}
