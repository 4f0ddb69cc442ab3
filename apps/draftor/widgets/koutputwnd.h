#pragma once

#include <QAbstractScrollArea>

#include "apps/draftor/output/koutputwndcore.h"

// The layout window of the output dialog ("BandWnd", id 1): paints the
// core's picture in one block and turns mouse, wheel and scroll-bar input
// into the core's world-millimetre calls.
class KOutputWnd : public QAbstractScrollArea, public KOutputWndHost {
public:
    static constexpr int kId = 1;
    static constexpr const char* kWindowName = "BandWnd";

    explicit KOutputWnd(QWidget* parent = nullptr);

    KOutputWndCore& Core() { return m_core; }
    const KOutputWndCore& Core() const { return m_core; }
    // The picture as the window shows it now.
    QImage Render() const;

    void Repaint() override;
    void ScrollChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void ToWorld(const QPointF& point, double& x, double& y) const;
    void OnScrollAction(bool vertical, int action);

    KOutputWndCore m_core;
    bool m_syncing = false;
};
