#include "platform/testing/kxdragdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "platform/testing/kxinput.h"
#include "platform/widgets/kcontrolid.h"

namespace {

constexpr int kReachMs = 10000;

QPoint CentreOf(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }

// The dialog's Cancel button: by its id, or the button box's.
QPushButton* CancelOf(const QWidget& dialog) {
    if (auto* cancel = FindControl<QPushButton>(&dialog, kIdCancel)) return cancel;
    for (const auto* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) return cancel;
    }
    return nullptr;
}

// Counts the presses the widget hears.
class PressCount : public QObject {
public:
    explicit PressCount(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PressCount() override { m_widget.removeEventFilter(this); }
    PressCount(const PressCount&) = delete;
    PressCount& operator=(const PressCount&) = delete;
    int Get() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) ++m_count;
        return false;
    }

private:
    QWidget& m_widget;
    int m_count = 0;
};

// Types the keys and, once the modal dialog they bring up is on the screen
// and active, runs the step inside the dialog's own loop; a dialog the step
// left open is rejected. False when no dialog came up.
bool WithDialog(const QString& keys, const std::function<void(QWidget&)>& step) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || !XIsViewable(*dialog) || QApplication::activeWindow() != dialog) {
            return;
        }
        poll.stop();
        ran = true;
        step(*dialog);
        if (dialog->isVisible()) dialog->close();
    });
    poll.start();
    XKeys(keys);
    // A dialog that came up after the keys were handled.
    XWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, kReachMs);
    poll.stop();
    return ran;
}

// Clicks the dialog's Cancel button; whether the dialog went.
bool CancelledByClick(QWidget& dialog) {
    QPushButton* cancel = CancelOf(dialog);
    if (!cancel) return false;
    XClick(CentreOf(*cancel));
    return XWaitFor([&] { return !dialog.isVisible(); }, kReachMs);
}

}  // namespace

std::string XPlayDragDialog(const QString& order, const KXDragDialog& drag) {
    std::string wrong;
    const auto fail = [&wrong](const char* what) { wrong += std::string(what) + "; "; };
    QPoint at = drag.press;
    bool held = false;
    // Runs the steps from the index on; the keys' step runs the rest inside
    // the dialog's loop.
    std::function<void(qsizetype, QWidget*)> play = [&](qsizetype from, QWidget* dialog) {
        for (qsizetype i = from; i < order.size(); ++i) {
            switch (order[i].toLatin1()) {
            case 'P':
                XPress(at);
                held = true;
                break;
            case 'M':
                at = drag.move;
                XMoveTo(at);
                break;
            case 'R':
                XRelease(at);
                held = false;
                break;
            case 'C':
                if (!dialog || !dialog->isVisible() || !CancelOf(*dialog)) {
                    fail("no dialog to click Cancel on");
                    break;
                }
                at = CentreOf(*CancelOf(*dialog));
                if (held) {
                    XClick(at);
                } else if (!CancelledByClick(*dialog)) {
                    fail("the click on Cancel did not reach the dialog");
                }
                break;
            case 'K': {
                const bool shown = WithDialog(drag.keys, [&](QWidget& shownDialog) {
                    play(i + 1, &shownDialog);
                    if (shownDialog.isVisible() && !CancelledByClick(shownDialog)) {
                        fail("the dialog answered no click on Cancel after the button went up");
                    }
                });
                if (!shown) fail("the keys brought up no dialog");
                return;
            }
            default:
                fail("unknown step");
                return;
            }
        }
    };
    play(0, nullptr);
    if (held) XRelease(at);

    // The mouse afterwards: the menu bar, the dialog again, the view.
    if (auto* menus = drag.window->findChild<QMenuBar*>(); menus && !menus->actions().isEmpty()) {
        XClick(menus->mapToGlobal(menus->actionGeometry(menus->actions().first()).center()));
        if (!XWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kReachMs)) {
            fail("a click on the menu bar opened no menu");
        }
        XKeys(QStringLiteral("Escape"));
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }
    bool cancelled = false;
    if (!WithDialog(drag.keys, [&](QWidget& dialog) { cancelled = CancelledByClick(dialog); })) {
        fail("the keys brought up no dialog afterwards");
    } else if (!cancelled) {
        fail("the dialog brought up afterwards answered no click on Cancel");
    }
    PressCount presses(*drag.view);
    XClick(drag.click);
    if (!XWaitFor([&] { return presses.Get() > 0; }, kReachMs)) fail("a click in the view did not reach it");
    // A press of the next play there would make a double click with it.
    QElapsedTimer since;
    since.start();
    XWaitFor([&] { return since.elapsed() > QApplication::doubleClickInterval(); });
    return wrong;
}
