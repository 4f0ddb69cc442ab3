#pragma once

#include <QAbstractScrollArea>

#include "core/view/kviewhost.h"
#include "platform/widgets/kmousecapture.h"

class KViewCore;

// The window of a view: paints the view core's image, keeps the
// scroll bars in step with the core's scroll position, and hands it mouse,
// wheel and key input in the codes the tools know (button and modifier
// flags, virtual-key numbers, wheel notches of 120).
class KViewWidget : public QAbstractScrollArea, public KViewHost {
public:
    // The view is not owned and must outlive the widget.
    explicit KViewWidget(KViewCore& view, QWidget* parent = nullptr);
    ~KViewWidget() override;

    void InvalidateAll() override;
    void ScrollChanged() override;
    bool HasWindow() const override;
    // Repaints the viewport at once with the image as it stands.
    void ShowNow() override;
    void SetFocus() override;
    // The viewport grabs the mouse until released, or until a dialog, a
    // menu, the window's deactivation or hiding takes it away (the view is
    // told then): the user must reach those with the mouse.
    bool SetCapture() override;
    void ReleaseCapture() override;
    int LogicalDpiX() const override;
    int LogicalDpiY() const override;

    // The virtual-key number of a Qt key; 0 for a key the tools do not know.
    static unsigned VirtualKey(int qtKey);
    static unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    KViewCore& m_view;
    KMouseCapture m_capture;
    // Set while the bars are updated from the core, so their moves are not
    // handed back to it.
    bool m_syncing = false;
    // Set while ShowNow paints: the image is shown as it is, not repainted.
    bool m_showingNow = false;
    // Wheel movement not yet making a whole notch.
    int m_wheelRest = 0;
};
