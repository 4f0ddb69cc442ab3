#pragma once

#include <QColor>
#include <QToolButton>
#include <functional>

class CColorGrid;

// The format bar's colour button: the label "文本颜色" over a swatch of the
// current colour; its menu offers the 40 colours of DraftorColorTable in 8
// columns, each button named after its colour. Picking one calls the handler;
// the owner decides what the buttons of the id then show.
class CColorMenuButton : public QToolButton {
public:
    CColorMenuButton(unsigned id, const QString& tooltip, QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor GetColor() const { return m_color; }
    void SetPickHandler(std::function<void(const QColor&)> handler) { m_picked = std::move(handler); }
    // The palette's button of the colour at index (table order).
    QToolButton* ColorButton(int index) const;
    // What a click on the palette's button does.
    void Pick(int index);

private:
    void Picked(const QColor& color);
    void ShowSwatch();

    QColor m_color = Qt::black;
    std::function<void(const QColor&)> m_picked;
    CColorGrid* m_palette = nullptr;  // child of the menu
};
