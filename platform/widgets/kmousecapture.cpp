#include "platform/widgets/kmousecapture.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

KMouseCapture* g_holder = nullptr;

// A window the user must reach with the mouse while it shows.
bool NeedsTheMouse(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::Dialog || window.isModal();
}

// Whether the window is the modal one or a window of it, which the modal
// window leaves open to input.
bool OpenUnder(const QWidget& window, const QWidget& modal) {
    for (const QWidget* w = &window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == &modal) return true;
    }
    return false;
}

}  // namespace

// Gives back the mouse that a widget of a window a modal window blocks still
// holds, whoever took it: Qt hands every press and release of the program,
// those on the modal window included, to the widget that holds the mouse,
// so nothing but the keys would reach the modal window or, after it,
// anything else.
class KBlockedGrabGuard : public QObject {
public:
    explicit KBlockedGrabGuard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) {
            QWidget* grabber = QWidget::mouseGrabber();
            if (!grabber || grabber->window() != watched) return false;
            // A capture's holder is told, so that it takes the mouse again
            // when it may.
            if (g_holder && &g_holder->m_widget == grabber) {
                g_holder->Lose();
            } else {
                grabber->releaseMouse();
            }
        }
        return false;
    }
};

namespace {

// Once for the application, kept as long as it runs.
void GuardBlockedGrabs() {
    static QPointer<KBlockedGrabGuard> guard;
    if (guard || !qApp) return;
    guard = new KBlockedGrabGuard(qApp);
    qApp->installEventFilter(guard);
}

}  // namespace

KMouseCapture::KMouseCapture(QWidget& widget, std::function<void()> lost)
    : m_widget(widget), m_lost(std::move(lost)) {
    GuardBlockedGrabs();
}

KMouseCapture::~KMouseCapture() { Release(); }

bool KMouseCapture::Take() {
    if (m_taken && QWidget::mouseGrabber() == &m_widget) return true;
    // Another widget's grab took Qt's over without this capture hearing of
    // it: the owner asks again, so it is taken afresh.
    Release();
    if (!MayTake()) return false;
    if (g_holder) g_holder->Lose();
    m_widget.grabMouse();
    m_taken = true;
    g_holder = this;
    // Watched only while held: what takes the mouse away may show anywhere.
    qApp->installEventFilter(this);
    return true;
}

void KMouseCapture::Release() {
    if (!m_taken) return;
    m_taken = false;
    g_holder = nullptr;
    qApp->removeEventFilter(this);
    if (QWidget::mouseGrabber() == &m_widget) m_widget.releaseMouse();
}

bool KMouseCapture::MayTake() const {
    if (!m_widget.isVisible() || QApplication::activePopupWidget() ||
        !QApplication::activeWindow()) {
        return false;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || OpenUnder(*m_widget.window(), *modal);
}

void KMouseCapture::Lose() {
    if (!m_taken) return;
    Release();
    if (m_lost) m_lost();
}

bool KMouseCapture::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType()) {
            const auto& shown = static_cast<const QWidget&>(*watched);
            if (shown.isWindow() && &shown != m_widget.window() && NeedsTheMouse(shown)) Lose();
        }
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
        if (watched == m_widget.window()) Lose();
        break;
    case QEvent::Hide:
        if (watched == &m_widget) Lose();
        break;
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) Lose();
        break;
    default:
        break;
    }
    return false;
}
