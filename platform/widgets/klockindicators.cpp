/*
 * Shows the lock keys' state in status-bar panes. The constructor adds one fixed-width label per
 * requested lock, installs an application-wide event filter and reads the display's source.
 * Refresh reads the source once, gives each pane its lock's text or an empty one, and keeps the
 * poll timer running only while reads succeed. Lock-key presses and releases and the application's
 * activation also call Refresh, so the panes follow between polls.
 */
#include "platform/widgets/klockindicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {
constexpr const char* kObjectName = "LockIndicators";
// Room either side of the widest text, so an empty pane keeps its width.
constexpr int kPaneMargin = 8;

unsigned IdOf(KLockIndicators::Lock lock) {
    switch (lock) {
    case KLockIndicators::Lock::kCaps: return KLockIndicators::kCapsId;
    case KLockIndicators::Lock::kNum: return KLockIndicators::kNumId;
    case KLockIndicators::Lock::kScroll: return KLockIndicators::kScrollId;
    }
    // Reached only for a value outside the enum.
    return 0;
}

bool IsOn(const KLockState& state, KLockIndicators::Lock lock) {
    switch (lock) {
    case KLockIndicators::Lock::kCaps: return state.caps;
    case KLockIndicators::Lock::kNum: return state.num;
    case KLockIndicators::Lock::kScroll: return state.scroll;
    }
    return false;
}

bool IsLockKey(int key) {
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}
}  // namespace

KLockIndicators::KLockIndicators(QStatusBar& bar, const std::vector<Lock>& locks) : QObject(&bar) {
    setObjectName(QString::fromUtf8(kObjectName));
    for (const Lock lock : locks) {
        auto* pane = new QLabel(&bar);
        // The decimal id, so the caps pane is named "59137".
        pane->setObjectName(QString::number(IdOf(lock)));
        pane->setAlignment(Qt::AlignCenter);
        // With a margin of 8 the pane is 16 pixels wider than its text, on or off.
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(TextOf(lock)) + 2 * kPaneMargin);
        // The bar's height is its own: a pane never makes it grow.
        pane->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        bar.addPermanentWidget(pane);
        m_panes.emplace_back(lock, pane);
    }
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, [this] { Refresh(); });
    // Sees the events of every object in the program; the destructor removes it.
    qApp->installEventFilter(this);
    // Goes through SetSource, whose Refresh starts the poll when the first read succeeds.
    SetSource(KLockStateSource::ForDisplay());
}

KLockIndicators::~KLockIndicators() {
    qApp->removeEventFilter(this);
}

void KLockIndicators::SetSource(std::unique_ptr<KLockStateSource> source) {
    m_source = std::move(source);
    Refresh();
}

void KLockIndicators::Refresh() {
    // A null source counts as unreadable: all panes blank and the poll stops.
    const std::optional<KLockState> state = m_source ? m_source->Read() : std::nullopt;
    for (const auto& [lock, pane] : m_panes) {
        const QString text = state && IsOn(*state, lock) ? TextOf(lock) : QString();
        if (pane->text() != text) {
            pane->setText(text);
        }
    }
    // Only a source that reads is worth asking again.
    if (state && !m_poll->isActive()) {
        m_poll->start();
    } else if (!state) {
        m_poll->stop();
    }
}

QLabel* KLockIndicators::FindPane(Lock lock) const {
    for (const auto& [own, pane] : m_panes) {
        if (own == lock) {
            return pane;
        }
    }
    return nullptr;
}

QString KLockIndicators::TextOf(Lock lock) {
    switch (lock) {
    case Lock::kCaps: return QStringLiteral("CAP");
    case Lock::kNum: return QStringLiteral("NUM");
    case Lock::kScroll: return QStringLiteral("SCRL");
    }
    return QString();
}

KLockIndicators* KLockIndicators::Find(const QWidget& window) {
    // findChild searches the window's descendants by name; the cast yields null if the named
    // object is another type.
    return dynamic_cast<KLockIndicators*>(window.findChild<QObject*>(QString::fromUtf8(kObjectName)));
}

bool KLockIndicators::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The display has changed the lock when the key's event comes.
        if (IsLockKey(static_cast<QKeyEvent*>(event)->key())) {
            Refresh();
        }
        break;
    case QEvent::ApplicationActivate: Refresh(); break;
    default: break;
    }
    // Events pass on untouched: nothing is ever filtered out.
    return QObject::eventFilter(watched, event);
}
