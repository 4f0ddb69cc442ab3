#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QEvent;
class QMainWindow;
class QWidget;

// Keeps the keyboard focus of a main window out of its toolbars unless the
// user put it there, so that the program's keys reach its commands.
// A window activated without a focus widget (at the start) gets from Qt the
// first widget of its focus chain that takes Tab; the chain runs in the
// order the widgets were made, and the bars and panes are made before the
// view the program sets in the centre: a bar's list or a pane's tabs would
// take the keys. Qt also moves the focus along the chain when the focused
// widget is hidden or leaves the window (a bar laid again, floated or
// dropped), and a floating bar's window, once activated, picks its own first
// list. Each such focus goes back where it was, or to the view: the window's
// central widget (its focus proxy) or its first widget that takes the focus.
// The focus given to the window itself goes on to the view, as a frame
// window passes it on. A click, Tab, a shortcut or the program's own call
// keep the focus they give, in a bar's list too. The floating panes are
// treated as the floating bars. A press on a bar's gripper or a pane's
// caption starts a drag, which takes no focus: the window manager may
// activate a floating bar's or pane's window at that press, before or after
// Qt sees it. At the release the keys go back where the user had left them
// before the press (a floating list too), or to the view. A floating bar
// with nothing that takes the focus, activated without a click, gives the
// keys back as well. Taking the keys back from another of its windows, the
// window also has the server's focus set in place: the window manager may
// refuse the request of a window it did not activate last.
//
// On the X server, the window manager's activation of the window at its
// show crosses the program's own maps (floating bars and panes, the
// start-up picture): Qt can be left holding another window active, or none,
// while the server sends the keys elsewhere. For a while after each show of
// the window, until the first key arrives, the server's focus is compared
// with Qt's, and set anew where they differ, so that both name the window.
class KBarFocus : public QObject {
public:
    // A child of the window.
    explicit KBarFocus(QMainWindow& window);
    ~KBarFocus() override;
    KBarFocus(const KBarFocus&) = delete;
    KBarFocus& operator=(const KBarFocus&) = delete;

    // The widget that takes the focus for the window's view; null when the
    // centre takes none.
    QWidget* FindView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window itself or one of its floating bars.
    bool IsOurWindow(const QWidget* window) const;
    // A toolbar or pane of the window, docked or floating.
    bool IsOurBar(const QWidget& widget) const;
    // Where the keys go back after a drag: where the user left them, in
    // any of the window's own windows, else the view.
    QWidget* FindDragReturn() const;
    void ReturnAfterDrag();
    // The keys to the widget, its window activated; a moment later they are
    // checked, and given again where the window manager took them to
    // another of the program's windows without a click (its own activation
    // of a window it mapped again, crossing ours).
    void GiveKeys(QWidget& target, int triesLeft);
    void CheckKeysGiven();
    // Whether Qt gave the widget the focus of its own accord.
    bool IsChosenByQt(const QWidget& widget, Qt::FocusReason reason) const;
    // Where the focus goes back to: where the user left it, else the view.
    QWidget* FindReturn(const QWidget* from) const;
    // The focus back, or to the view, once the event that moved it is
    // through.
    void ReturnLater(QWidget* from, bool toView);
    void FollowFocus(QWidget* old, QWidget* now);
    // The start-up checks of the X focus from now on.
    void CheckXFocusSoon();
    void CheckXFocus();

    QMainWindow& m_window;
    QPointer<QWidget> m_last;  // where the user or the program put the focus
    // The focus widget of the window last activated, as the activation
    // found it: the one Qt gives the focus back to.
    QPointer<QWidget> m_activated;
    QPointer<QWidget> m_activatedFocus;
    // The window of the last mouse press, when it went to a widget that
    // takes the focus by a click: the user put the keys there.
    QPointer<QWidget> m_clickedWindow;
    bool m_tabKey = false;  // a Tab key press is under way
    // A bar or pane is dragged, from a press with the keys meant for that
    // widget.
    bool m_dragging = false;
    QPointer<QWidget> m_dragReturn;
    // The last keys given, checked once; any press of the user's ends the
    // check.
    QTimer m_keysCheck;
    QPointer<QWidget> m_keysTarget;
    int m_keysTriesLeft = 0;
    QTimer m_xFocusCheck;
    int m_xFocusChecksLeft = 0;
    int m_xFocusDiffers = 0;  // the checks in a row that found a difference
};
