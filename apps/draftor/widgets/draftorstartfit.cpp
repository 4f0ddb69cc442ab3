/*
 * Filters every event of the application from construction to destruction. The first key or mouse
 * press anywhere ends the fitting, and until then each resize of the view schedules a full zoom.
 */
#include "apps/draftor/widgets/draftorstartfit.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "frame/view/kscrollview.h"

DraftorStartFit::DraftorStartFit(QWidget& viewWidget) : m_viewWidget(viewWidget) {
    qApp->installEventFilter(this);
}

DraftorStartFit::~DraftorStartFit() {
    qApp->removeEventFilter(this);
}

bool DraftorStartFit::eventFilter(QObject* watched, QEvent* event) {
    if (!m_active) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        m_active = false;
        break;
    case QEvent::Resize:
        // Queued: the view takes its new client size in its own resize.
        if (watched == &m_viewWidget) {
            // m_active is checked again when the queued call runs, so a click between the resize
            // and the zoom cancels the zoom.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_active) {
                        KScrollView::ZoomFull();
                    }
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    // Events are only watched and never consumed.
    return false;
}
