#pragma once

#include <QObject>

#include <functional>

class QWidget;
class KBlockedGrabGuard;

// Takes the mouse for a widget (every mouse event goes to it, wherever the
// pointer is) and gives it back by itself when the user must reach something
// else: a modal window blocks the widget's window, a dialog or a popup (a
// menu) shows, the widget's window or the program loses the activation, or
// the widget hides. The owner hears of such a loss through its handler, so
// that its own state follows; its own Release it is not told of. One capture
// holds the mouse at a time: another one taking it tells the first. Once a
// capture exists, no widget of a window a modal window blocks keeps the
// mouse, whoever gave it to the widget.
class KMouseCapture : public QObject {
public:
    // The widget is not owned and must outlive the capture.
    KMouseCapture(QWidget& widget, std::function<void()> lost);
    KMouseCapture(const KMouseCapture&) = delete;
    KMouseCapture& operator=(const KMouseCapture&) = delete;
    ~KMouseCapture() override;

    // False when the mouse must stay free now: the widget is hidden, a
    // popup is up, a modal window blocks the widget's window or no window of
    // the program is active.
    bool Take();
    void Release();
    bool IsTaken() const { return m_taken; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KBlockedGrabGuard;

    bool MayTake() const;
    // Gives the mouse back and tells the owner.
    void Lose();

    QWidget& m_widget;
    std::function<void()> m_lost;
    bool m_taken = false;
};
