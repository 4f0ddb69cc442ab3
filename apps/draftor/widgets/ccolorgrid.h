#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QToolButton;

// The 40 colours of DraftorColorTable as swatch buttons in 8 columns, each
// named after its index and tipped with its colour's name. A click calls the
// handler with the colour.
class CColorGrid : public QWidget {
public:
    explicit CColorGrid(QWidget* parent = nullptr);

    void SetPickHandler(std::function<void(const QColor&)> handler) { m_picked = std::move(handler); }
    // The button of the colour at index (table order).
    QToolButton* ColorButton(int index) const;
    // The colour at index, invalid outside the table.
    static QColor ColorAt(int index);

private:
    std::function<void(const QColor&)> m_picked;
};
