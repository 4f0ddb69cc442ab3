/*
 * Builds one swatch button for each entry of DraftorColorTable, laid out row by row in kColumns
 * columns, and calls the pick handler with the clicked colour. ColorAt turns a table index into a
 * colour, and ColorButton finds a button again through its object name.
 */
#include "apps/draftor/widgets/ccolorgrid.h"

#include <QGridLayout>
#include <QPixmap>
#include <QToolButton>

#include "apps/draftor/widgets/draftorcolortable.h"

namespace {
constexpr int kSwatch = 14;
}  // namespace

CColorGrid::CColorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("palette"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    const auto colors = DraftorColorTable::Colors();
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        auto* button = new QToolButton(this);
        // The index as object name is what ColorButton looks the button up by.
        button->setObjectName(QString::number(i));
        button->setToolTip(QString::fromUtf8(colors[static_cast<size_t>(i)].name));
        button->setAutoRaise(true);
        QPixmap swatch(kSwatch, kSwatch);
        swatch.fill(ColorAt(i));
        button->setIcon(swatch);
        // The index is captured by value and turned into a colour at click time; with no handler
        // set, a click does nothing.
        connect(button, &QToolButton::clicked, this, [this, i] {
            if (m_picked) {
                m_picked(ColorAt(i));
            }
        });
        // Row-major placement: with 8 columns, index 10 goes to row 10 / 8 = 1, column 10 % 8 = 2.
        grid->addWidget(button, i / DraftorColorTable::kColumns, i % DraftorColorTable::kColumns);
    }
}

QToolButton* CColorGrid::ColorButton(int index) const {
    return findChild<QToolButton*>(QString::number(index));
}

QColor CColorGrid::ColorAt(int index) {
    const auto colors = DraftorColorTable::Colors();
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        // A default QColor is invalid, which callers such as CColorMenuButton::Pick test to ignore
        // a bad index.
        return {};
    }
    const DraftorColorTable::NamedColor& entry = colors[static_cast<size_t>(index)];
    return {entry.red, entry.green, entry.blue};
}
