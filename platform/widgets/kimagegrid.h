#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

// A button's picture drawn cell by cell: the left button paints a cell with
// the chosen colour, the right button clears it; dragging paints on.
class KImageGrid : public QWidget {
public:
    static constexpr int kCell = 14;

    // Starts from the picture (cut or widened to the button's size).
    explicit KImageGrid(const QImage& image, QWidget* parent = nullptr);

    const QImage& GetImage() const { return m_image; }
    // Transparent clears.
    void SetColor(const QColor& color) { m_color = color; }
    QColor GetColor() const { return m_color; }
    void Clear();
    // The cell under a point of the widget; outside the grid, (-1, -1).
    static QPoint CellAt(const QPoint& point);
    // Called after every change.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The cells from the last one painted to the point's: a quick drag
    // leaves no gaps.
    void PaintTo(const QPoint& point, Qt::MouseButtons buttons, bool fresh);

    QImage m_image;
    QColor m_color = Qt::black;
    QPoint m_last{-1, -1};
    std::function<void()> m_changed;
};
