#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QEvent;
class QToolBar;
class QWidget;
class KToolBarSet;

// Moving a bar's buttons with the mouse while Alt is held, without the
// customising dialog: Alt and a left press on a button or a control of one of
// the set's bars, a drag, and the release over a bar puts it there, within
// the same bar or on another; released away from every bar it stays where it
// was. The move goes through the set, so it is kept with the layout as a
// change made in the dialog. A press without Alt is left alone.
class KButtonDragger : public QObject {
public:
    // Watches the whole application, so that user toolbars made later are
    // covered too. The set is not owned and outlives the dragger.
    explicit KButtonDragger(KToolBarSet& bars);
    ~KButtonDragger() override;
    KButtonDragger(const KButtonDragger&) = delete;
    KButtonDragger& operator=(const KButtonDragger&) = delete;

    bool IsDragging() const { return m_press && m_press->moving; }

    // The button or control a widget belongs to: its bar's id and its place
    // there; false when the widget is on none of the set's bars.
    bool FindButton(const QWidget* widget, unsigned& bar, int& index) const;
    // The bar under a point of the screen and the place a button dropped
    // there takes; false away from every shown bar.
    bool FindDrop(const QPoint& global, unsigned& bar, int& at) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        unsigned bar = 0;
        int index = 0;
        QPoint start;
        bool moving = false;
    };
    void Track(const QPoint& global);
    void Drop(const QPoint& global);
    void End();
    // The line that shows where the button goes; hidden away from the bars.
    void ShowMarker(unsigned bar, int at);

    KToolBarSet& m_bars;
    std::optional<Press> m_press;
    QPointer<QWidget> m_marker;
};
