#pragma once

#include <QAbstractScrollArea>

class PlotdeskViewCore;

// The upper pane: the preview core drawn on an image of the client's size,
// with the rubber band of a zoom drag drawn over it (dotted blue, not-XOR).
class PlotdeskView : public QAbstractScrollArea {
public:
    // The core is not owned and outlives the view.
    explicit PlotdeskView(PlotdeskViewCore& core, QWidget* parent = nullptr);

    // Redraws the preview and takes the core's scroll sizes.
    void Refresh();
    // The preview as the client shows it.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void TakeScrollBars();

    PlotdeskViewCore& m_core;
    bool m_settingBars = false;
};
