#pragma once

#include <QWidget>
#include <functional>

class QDockWidget;
class QToolButton;

// The caption of a pane that can hide automatically: the pane's title drawn
// as the style draws a dock caption (a skin applies to it), then the pin,
// the float and the close buttons. The float and close buttons follow the
// pane's features. The pin shows the pane's state: upright while the pane is
// pinned in its dock, lying while it hides at the window's edge; a click on
// it asks for the other state. A press on the caption outside the buttons is
// left to the pane, which moves and floats it as usual.
class KPinTitleBar : public QWidget {
public:
    explicit KPinTitleBar(QDockWidget& dock);

    QToolButton* GetPinButton() const { return m_pin; }
    void SetPinned(bool pinned);
    bool IsPinned() const { return m_pinned; }
    // Called with the state the pin asks for.
    void SetPinHandler(std::function<void(bool pinned)> handler) { m_handler = std::move(handler); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowFeatures();
    void PlaceButtons();
    QToolButton* MakeButton(const char* name, const QIcon& icon, const QString& tip);

    QDockWidget& m_dock;
    QToolButton* m_pin = nullptr;
    QToolButton* m_float = nullptr;
    QToolButton* m_close = nullptr;
    std::function<void(bool)> m_handler;
    bool m_pinned = true;
};
