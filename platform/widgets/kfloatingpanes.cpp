#include "platform/widgets/kfloatingpanes.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>

#include "platform/widgets/kscreenfit.h"

namespace {
constexpr const char* kKey = "FloatingPanes";

// Whether the window slides the pane into the dock it was dropped on: it
// floats until it is there.
bool IsSliding(const QDockWidget& pane) {
    for (const QPropertyAnimation* slide :
         pane.findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (slide->state() == QAbstractAnimation::Running && slide->propertyName() == "geometry") {
            return true;
        }
    }
    return false;
}
}  // namespace

KFloatingPanes::KFloatingPanes(QMainWindow& window) : QObject(&window), m_window(window) {
    m_window.installEventFilter(this);
    for (QObject* child : m_window.children()) {
        Watch(child);
    }
}

QSize KFloatingPanes::GetFloatingSize(const QDockWidget& pane) const {
    const auto found = m_sizes.find(&pane);
    return found == m_sizes.end() ? kFirstSize : found->second;
}

void KFloatingPanes::Watch(QObject* child) {
    auto* pane = qobject_cast<QDockWidget*>(child);
    if (!pane || pane->parent() != &m_window || !m_watched.insert(pane).second) {
        return;
    }
    pane->installEventFilter(this);
    connect(pane, &QDockWidget::topLevelChanged, this,
            [this, pane](bool floating) { OnFloatingChanged(*pane, floating); });
    connect(pane, &QObject::destroyed, this, [this, pane] {
        m_watched.erase(pane);
        m_settled.erase(pane);
        m_dragged.erase(pane);
        m_sizes.erase(pane);
    });
}

void KFloatingPanes::OnFloatingChanged(QDockWidget& pane, bool floating) {
    m_dragged.erase(&pane);
    if (!floating) {
        m_settled.erase(&pane);
        return;
    }
    // A drag takes the pane off its dock as a window the window manager
    // leaves alone, until the drag lets go.
    if (pane.windowFlags() & Qt::X11BypassWindowManagerHint) {
        m_dragged.insert(&pane);
        return;
    }
    // Before the window shows, only a restored layout floats a pane.
    Settle(pane, !m_window.isVisible());
}

void KFloatingPanes::KeepOnScreen(QDockWidget& pane) {
    if (pane.isFloating() && !IsSliding(pane)) {
        Settle(pane, true);
    }
}

void KFloatingPanes::Settle(QDockWidget& pane, bool keepSize, const QPoint* dropped) {
    // Where the user sees the pane counts where Qt's idea of it differs: a
    // later show would otherwise put it where Qt believes it stands, and a
    // saved layout would keep that.
    const QRect inner = KScreenFit::Seen(pane);
    const QSize size = (keepSize ? inner.size() : GetFloatingSize(pane))
                           .expandedTo(pane.minimumSize())
                           .boundedTo(pane.maximumSize());
    QPoint at = inner.topLeft();
    // The pane was carried by the point of its caption under the pointer,
    // which may lie beyond its floating width.
    if (dropped && (dropped->x() < at.x() || dropped->x() >= at.x() + size.width())) {
        at.setX(dropped->x() - size.width() / 2);
    }
    const QRect placed = KScreenFit::Inside(pane, QRect(at, size), dropped);
    m_placing = true;
    KScreenFit::Place(pane, placed);
    m_placing = false;
    m_settled.insert(&pane);
}

bool KFloatingPanes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        // A pane made later; polished before it first shows.
        if (event->type() == QEvent::ChildPolished) {
            Watch(static_cast<QChildEvent*>(event)->child());
        }
        return false;
    }
    // Null while a pane is destroyed.
    auto* pane = qobject_cast<QDockWidget*>(watched);
    if (!pane) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if ((m_dragged.contains(pane) || pane->isFloating()) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Once the pane has handled the release: dropped on a dock, it
            // docks; anywhere else, it stays floating, inside the screen.
            // Dragged off its dock it takes its floating size, moved as a
            // floating pane it keeps its own.
            const QPoint dropped = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            QMetaObject::invokeMethod(
                this,
                [this, guard = QPointer<QDockWidget>(pane), dropped] {
                    if (!guard) {
                        return;
                    }
                    const bool draggedOff = m_dragged.erase(guard) > 0;
                    if (guard->isFloating() && !IsSliding(*guard)) {
                        Settle(*guard, !draggedOff, &dropped);
                    }
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Resize:
        // Sliding into a dock, it takes the dock's size on its way.
        if (!m_placing && m_settled.contains(pane) && pane->isFloating() && !IsSliding(*pane)) {
            m_sizes[pane] = static_cast<QResizeEvent*>(event)->size();
        }
        break;
    default: break;
    }
    return false;
}

// One entry a pane: "name:width:height".
void KFloatingPanes::Save(QSettings& settings) const {
    QStringList entries;
    for (const auto& [pane, size] : m_sizes) {
        if (!pane->objectName().isEmpty()) {
            entries << QStringLiteral("%1:%2:%3").arg(pane->objectName()).arg(size.width()).arg(size.height());
        }
    }
    settings.setValue(QString::fromUtf8(kKey), entries);
}

void KFloatingPanes::Load(QSettings& settings) {
    for (const QString& entry : settings.value(QString::fromUtf8(kKey)).toStringList()) {
        const QStringList fields = entry.split(QLatin1Char(':'));
        bool widthRead = false;
        bool heightRead = false;
        const QSize size(fields.value(1).toInt(&widthRead), fields.value(2).toInt(&heightRead));
        auto* pane = m_window.findChild<QDockWidget*>(fields.value(0));
        if (fields.size() == 3 && widthRead && heightRead && !size.isEmpty() && pane) {
            m_sizes[pane] = size;
        }
    }
}
