#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <functional>

class KDLayer;

// The piece pane's list ("PATLIST"): every piece of the layer as a
// thumbnail in its cell with its label, the selected one in orange. A click
// selects a piece, a double click edits the selected one. It keeps no list
// of its own: every paint, hit test and scroll range walks the layer.
class CPatListWnd : public QAbstractScrollArea {
public:
    // The layer is not owned and outlives the window.
    explicit CPatListWnd(KDLayer& layer, QWidget* parent = nullptr);

    // After a click selected a piece, and for a double click on the
    // selected one.
    void SetOnSelected(std::function<void()> handler) { m_onSelected = std::move(handler); }
    void SetOnEdit(std::function<void()> handler) { m_onEdit = std::move(handler); }

    // The scroll range from the pieces, at its end or top, and a redraw.
    void Refresh(bool toEnd);
    // What the window shows: the visible cells on white at the client size.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnScrollAction(int action);
    int LineHeight() const;

    KDLayer& m_layer;
    QFont m_font;
    std::function<void()> m_onSelected;
    std::function<void()> m_onEdit;
};
