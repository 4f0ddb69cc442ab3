/*
 * Moves added dock panes between two states: pinned and docked as usual, or unpinned and hidden
 * inside one shared overlay frame with a tab in a tool bar strip on that side. Each Pane records
 * what pinning back needs: side, tab group, features and extent. Each Edge keeps its docks in its
 * tab bar's order, so a tab index maps straight to a dock. Hover, click, focus and resize events
 * reach eventFilter, which calls SlideOut, FoldLater or FoldBack, and the slide animation drives
 * Place. m_busy marks the class's own shows and hides so the dock filter ignores them.
 */
#include "platform/widgets/kautohidedocks.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVariantAnimation>
#include <algorithm>

#include "platform/widgets/kdocktabs.h"
#include "platform/widgets/kpintitlebar.h"

namespace {
constexpr const char* kKey = "AutoHide";
// The least width or height a pane slides out to, whether its extent is measured or read from the
// settings.
constexpr int kMinimumExtent = 200;

// True for left and right, where a pane's extent is its width; at the top and bottom it is its
// height.
bool Horizontal(Qt::DockWidgetArea side) {
    return side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
}

Qt::ToolBarArea BarArea(Qt::DockWidgetArea side) {
    switch (side) {
    case Qt::RightDockWidgetArea: return Qt::RightToolBarArea;
    case Qt::TopDockWidgetArea: return Qt::TopToolBarArea;
    case Qt::BottomDockWidgetArea: return Qt::BottomToolBarArea;
    default: return Qt::LeftToolBarArea;
    }
}

QTabBar::Shape TabShape(Qt::DockWidgetArea side) {
    switch (side) {
    case Qt::RightDockWidgetArea: return QTabBar::RoundedEast;
    case Qt::TopDockWidgetArea: return QTabBar::RoundedNorth;
    case Qt::BottomDockWidgetArea: return QTabBar::RoundedSouth;
    default: return QTabBar::RoundedWest;
    }
}

// Turns a saved side number back into a side; any other number, 0 included, becomes the left.
Qt::DockWidgetArea SideOf(int value) {
    switch (value) {
    case Qt::RightDockWidgetArea: return Qt::RightDockWidgetArea;
    case Qt::TopDockWidgetArea: return Qt::TopDockWidgetArea;
    case Qt::BottomDockWidgetArea: return Qt::BottomDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
    }
}
}  // namespace

KAutoHideDocks::KAutoHideDocks(QMainWindow& window) : QObject(&window), m_window(window) {
    // Place moves and sizes this frame beside the strip of whichever pane is slid out.
    auto* overlay = new QFrame(&window);
    overlay->setObjectName(QStringLiteral("AutoHideOverlay"));
    overlay->setFrameShape(QFrame::Panel);
    overlay->setFrameShadow(QFrame::Raised);
    overlay->setAutoFillBackground(true);
    overlay->hide();
    overlay->installEventFilter(this);
    m_overlay = overlay;
    m_foldTimer = new QTimer(this);
    m_foldTimer->setSingleShot(true);
    m_foldTimer->setInterval(kFoldDelayMs);
    connect(m_foldTimer, &QTimer::timeout, this, [this] {
        // No fold while any popup is open, such as a menu opened from the pane.
        if (!m_held && !QApplication::activePopupWidget()) {
            FoldBack();
        }
    });
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { Place(value.toInt()); });
    // Focus moving into the pane holds it out; focus moving elsewhere in the main window folds it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    window.installEventFilter(this);
}

KAutoHideDocks::~KAutoHideDocks() {
    // Drops the application-wide filter that SlideOut installs, in case a pane is still out.
    qApp->removeEventFilter(this);
}

void KAutoHideDocks::Add(QDockWidget& dock) {
    Pane pane;
    pane.dock = &dock;
    pane.title = new KPinTitleBar(dock);
    dock.setTitleBarWidget(pane.title);
    pane.title->SetPinHandler([this, &dock](bool pinned) { SetPinned(dock, pinned); });
    // Lets eventFilter turn shows and hides of an unpinned pane into slide-out and fold.
    dock.installEventFilter(this);
    m_panes.push_back(pane);
}

KAutoHideDocks::Pane* KAutoHideDocks::Find(const QDockWidget& dock) {
    const auto found = std::ranges::find(m_panes, &dock, &Pane::dock);
    return found == m_panes.end() ? nullptr : &*found;
}

const KAutoHideDocks::Pane* KAutoHideDocks::Find(const QDockWidget& dock) const {
    const auto found = std::ranges::find(m_panes, &dock, &Pane::dock);
    return found == m_panes.end() ? nullptr : &*found;
}

bool KAutoHideDocks::IsPinned(const QDockWidget& dock) const {
    const Pane* pane = Find(dock);
    // A dock that was never added counts as pinned, and Pin accepts such a dock as a group mate.
    return !pane || pane->pinned;
}

void KAutoHideDocks::SetPinned(QDockWidget& dock, bool pinned) {
    Pane* pane = Find(dock);
    if (!pane || pane->pinned == pinned) {
        return;
    }
    if (pinned) {
        Pin(*pane);
        return;
    }
    const Qt::DockWidgetArea side = m_window.dockWidgetArea(&dock);
    // A pane that is floating or outside every area folds to the left strip.
    Unpin(*pane, side == Qt::NoDockWidgetArea ? Qt::LeftDockWidgetArea : side);
}

// Looks the strip up by side and builds it on first use: a fixed tool bar in the matching area,
// holding one tab bar shaped to face the window's edge.
KAutoHideDocks::Edge& KAutoHideDocks::EdgeOf(Qt::DockWidgetArea side) {
    for (auto& [area, edge] : m_edges) {
        if (area == side) {
            return edge;
        }
    }
    Edge edge;
    edge.bar = new QToolBar(&m_window);
    edge.bar->setObjectName(QStringLiteral("AutoHideEdge%1").arg(static_cast<int>(side)));
    edge.bar->setMovable(false);
    edge.bar->setFloatable(false);
    edge.bar->setContextMenuPolicy(Qt::PreventContextMenu);
    edge.tabs = new QTabBar(edge.bar);
    edge.tabs->setObjectName(QStringLiteral("AutoHideTabs"));
    edge.tabs->setShape(TabShape(side));
    edge.tabs->setDrawBase(false);
    edge.tabs->setMouseTracking(true);
    edge.tabs->setFocusPolicy(Qt::NoFocus);
    edge.tabs->installEventFilter(this);
    edge.bar->addWidget(edge.tabs);
    m_window.addToolBar(BarArea(side), edge.bar);
    // The handler finds the edge again by side instead of holding the Edge, since m_edges may grow
    // and move its elements.
    connect(edge.tabs, &QTabBar::tabBarClicked, this, [this, side](int index) {
        const std::vector<QDockWidget*>& docks = EdgeOf(side).docks;
        if (index >= 0 && index < static_cast<int>(docks.size())) {
            SlideOut(*docks[static_cast<size_t>(index)], true);
        }
    });
    m_edges.emplace_back(side, edge);
    return m_edges.back().second;
}

QTabBar* KAutoHideDocks::GetEdgeTabs(Qt::DockWidgetArea side) const {
    for (const auto& [area, edge] : m_edges) {
        if (area == side) {
            return edge.tabs;
        }
    }
    return nullptr;
}

std::vector<QPointer<QDockWidget>> KAutoHideDocks::TabGroup(QDockWidget& dock) const {
    std::vector<QPointer<QDockWidget>> group;
    // Activates the layout first so the window's tab bars match its present docks before they are
    // read.
    m_window.layout()->activate();
    int index = 0;
    if (const QTabBar* tabs = KDockTabs::TabsOf(m_window, dock, index)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (QDockWidget* member = KDockTabs::DockOfTab(m_window, *tabs, i)) {
                group.emplace_back(member);
            }
        }
    }
    if (std::find(group.begin(), group.end(), &dock) == group.end()) {
        // No tab bar to read the order from: the window's order, the pane last.
        group.clear();
        // A pane standing alone has no others listed, so the group is the pane by itself.
        for (QDockWidget* other : m_window.tabifiedDockWidgets(&dock)) {
            group.emplace_back(other);
        }
        group.emplace_back(&dock);
    }
    return group;
}

void KAutoHideDocks::MoveToItsTab(const Pane& pane) {
    // Invalidates and activates the layout so the tab just made for the pane exists when the tab
    // bar is read.
    m_window.layout()->invalidate();
    m_window.layout()->activate();
    int from = 0;
    QTabBar* tabs = KDockTabs::TabsOf(m_window, *pane.dock, from);
    const auto self = std::find(pane.group.begin(), pane.group.end(), pane.dock);
    if (!tabs || self == pane.group.end()) {
        return;
    }
    int to = 0;
    for (auto before = self; before != pane.group.begin();) {
        --before;
        int at = 0;
        if (*before && KDockTabs::TabsOf(m_window, **before, at) == tabs) {
            // E.g. the group was A,B,C and the tabs now read C,A,B: B is at from 2 and A at 1, so
            // to is 2 and nothing moves. With tabs B,C,A, A at 2 gives to 2, because A drops a
            // place once B leaves, and B ends after A as C,A,B. With no earlier member in this
            // bar, to stays 0.
            to = at < from ? at + 1 : at;
            break;
        }
    }
    // The window follows the tab bar's moves in its own order of the group,
    // which it saves with the layout; a move over several places comes out
    // wrong there, one place at a time does not.
    for (; from > to; --from) {
        tabs->moveTab(from, from - 1);
    }
    for (; from < to; ++from) {
        tabs->moveTab(from, from + 1);
    }
}

void KAutoHideDocks::Unpin(Pane& pane, Qt::DockWidgetArea side) {
    QDockWidget& dock = *pane.dock;
    // Group and side are read while the pane is still docked, since removing it changes both.
    pane.group = TabGroup(dock);
    pane.side = side;
    // A pane behind another tab stands out of sight at some size of its
    // own: its group's size is that of the pane whose tab is current.
    const QDockWidget* shown = &dock;
    int index = 0;
    if (const QTabBar* tabs = KDockTabs::TabsOf(m_window, dock, index); tabs && tabs->currentIndex() != index) {
        if (const QDockWidget* current = KDockTabs::DockOfTab(m_window, *tabs, tabs->currentIndex())) {
            shown = current;
        }
    }
    // A hidden pane's size hint is used instead of its size, e.g. a left pane 150 wide gets an
    // extent of 200.
    const QSize size = shown->isVisible() ? shown->size() : dock.sizeHint();
    pane.extent = std::max(Horizontal(side) ? size.width() : size.height(), kMinimumExtent);
    // Features are kept for Pin to restore; while folded the pane can neither float nor be
    // dragged.
    pane.features = dock.features();
    pane.pinned = false;
    m_busy = true;
    m_window.removeDockWidget(&dock);
    // Reparented into the overlay, the pane later shows only inside it, at the geometry Place
    // gives it.
    dock.setParent(m_overlay);
    dock.setFeatures(pane.features & ~(QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable));
    dock.hide();
    m_busy = false;
    pane.title->SetPinned(false);
    Edge& edge = EdgeOf(side);
    edge.docks.push_back(&dock);
    edge.tabs->addTab(dock.windowTitle());
    edge.bar->show();
}

void KAutoHideDocks::Pin(Pane& pane) {
    QDockWidget& dock = *pane.dock;
    // Folding first hides the overlay and removes the application-wide filter before the pane
    // docks again.
    if (m_shown == &dock) {
        FoldBack();
    }
    Edge& edge = EdgeOf(pane.side);
    const auto found = std::ranges::find(edge.docks, &dock);
    if (found != edge.docks.end()) {
        edge.tabs->removeTab(static_cast<int>(found - edge.docks.begin()));
        edge.docks.erase(found);
    }
    // The strip hides once its last tab is gone and shows again at the next Unpin on that side.
    edge.bar->setVisible(!edge.docks.empty());
    pane.pinned = true;
    m_busy = true;
    dock.setFeatures(pane.features);
    m_window.addDockWidget(pane.side, &dock);
    bool tabbed = false;
    // Tabs onto the first group member still docked in the window; with none, the pane stays alone
    // at its side.
    for (const QPointer<QDockWidget>& mate : pane.group) {
        if (mate && mate != &dock && IsPinned(*mate) && !mate->isFloating() &&
            m_window.dockWidgetArea(mate) != Qt::NoDockWidgetArea) {
            m_window.tabifyDockWidget(mate, &dock);
            tabbed = true;
            break;
        }
    }
    dock.show();
    // A hidden pane has no tab yet.
    if (tabbed) {
        MoveToItsTab(pane);
    }
    // Raising makes its tab the current one in the group.
    dock.raise();
    m_busy = false;
    pane.title->SetPinned(true);
}

void KAutoHideDocks::SlideOut(QDockWidget& dock, bool focus) {
    Pane* pane = Find(dock);
    if (!pane || pane->pinned) {
        return;
    }
    m_foldTimer->stop();
    // Asking again for the pane already out only stops the fold timer and, with focus, holds it.
    if (m_shown != &dock) {
        FoldBack();
        m_busy = true;
        m_shown = &dock;
        // Activates the layout so the strip geometry that Place reads is current.
        m_window.layout()->activate();
        // In its place before it shows: a pane tells it came into view only
        // when it shows inside the window.
        Place(pane->extent);
        dock.show();
        m_overlay->show();
        m_overlay->raise();
        m_busy = false;
        // This filter is installed only while a pane is out, to catch presses elsewhere that fold
        // it.
        qApp->installEventFilter(this);
        m_slide->stop();
        m_slide->setStartValue(0);
        m_slide->setEndValue(pane->extent);
        // Collapses the overlay to 0 before the animation grows it to the full extent over
        // kSlideMs.
        Place(0);
        m_slide->start();
    }
    if (focus) {
        m_held = true;
        QWidget* target = dock.widget() ? dock.widget() : &dock;
        target->setFocus(Qt::MouseFocusReason);
    }
}

void KAutoHideDocks::FoldBack() {
    m_foldTimer->stop();
    if (!m_shown) {
        return;
    }
    QDockWidget& dock = *m_shown;
    // Clearing m_shown first makes Place ignore late animation values and keeps the dock's hide
    // from folding again.
    m_shown = nullptr;
    m_held = false;
    m_slide->stop();
    qApp->removeEventFilter(this);
    m_busy = true;
    m_overlay->hide();
    dock.hide();
    m_busy = false;
}

void KAutoHideDocks::Place(int shown) {
    const Pane* pane = m_shown ? Find(*m_shown) : nullptr;
    if (!pane) {
        return;
    }
    const QRect strip = EdgeOf(pane->side).bar->geometry();
    const int full = pane->extent;
    // Clamping to 0..extent keeps the overlay no larger than the pane.
    shown = std::clamp(shown, 0, full);
    QRect over;
    QRect inner;
    switch (pane->side) {
    case Qt::RightDockWidgetArea:
        // On the right the overlay grows leftwards from the strip with the pane at 0, so the
        // pane's near side shows first; the bottom mirrors this upwards.
        over = QRect(strip.left() - shown, strip.top(), shown, strip.height());
        inner = QRect(0, 0, full, strip.height());
        break;
    case Qt::TopDockWidgetArea:
        over = QRect(strip.left(), strip.bottom() + 1, strip.width(), shown);
        inner = QRect(0, shown - full, strip.width(), full);
        break;
    case Qt::BottomDockWidgetArea:
        over = QRect(strip.left(), strip.top() - shown, strip.width(), shown);
        inner = QRect(0, 0, strip.width(), full);
        break;
    default:
        // On the left, e.g. with full 300 and shown 120, the overlay is 120 wide beside the strip
        // and the pane sits at x -180, so its right 120 pixels show.
        over = QRect(strip.right() + 1, strip.top(), shown, strip.height());
        inner = QRect(shown - full, 0, full, strip.height());
        break;
    }
    m_overlay->setGeometry(over);
    m_shown->setGeometry(inner);
}

void KAutoHideDocks::TabHovered(Qt::DockWidgetArea side, QPoint at) {
    const Edge& edge = EdgeOf(side);
    const int index = edge.tabs->tabAt(at);
    if (index >= 0 && index < static_cast<int>(edge.docks.size())) {
        QDockWidget* dock = edge.docks[static_cast<size_t>(index)];
        // Pointing at another pane's tab drops the hold, so the new pane folds on leaving like any
        // hovered one.
        if (m_shown != dock) {
            m_held = false;
        }
        SlideOut(*dock);
    }
}

void KAutoHideDocks::FoldLater() {
    // A held pane never starts the timer; only focus or a click elsewhere folds it.
    if (m_shown && !m_held) {
        m_foldTimer->start();
    }
}

bool KAutoHideDocks::IsInside(const QObject* object) const {
    // Walks up the parents, so widgets inside the slid-out pane count as inside the overlay.
    for (; object; object = object->parent()) {
        if (object == m_overlay) {
            return true;
        }
        for (const auto& [side, edge] : m_edges) {
            if (object == edge.tabs) {
                return true;
            }
        }
    }
    return false;
}

void KAutoHideDocks::OnFocusChanged(QWidget* now) {
    if (!m_shown || !now) {
        return;
    }
    if (IsInside(now)) {
        m_held = true;
        m_foldTimer->stop();
    } else if (now->window() == &m_window) {
        FoldBack();
    }
}

bool KAutoHideDocks::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &m_window) {
        if (type == QEvent::Resize && m_shown) {
            // During the slide the pane is placed at the animation's current value, so the slide
            // goes on from there.
            Place(m_slide->state() == QAbstractAnimation::Running ? m_slide->currentValue().toInt()
                                                                  : Find(*m_shown)->extent);
        }
        return false;
    }
    if (watched == m_overlay) {
        if (type == QEvent::Enter) {
            m_foldTimer->stop();
        } else if (type == QEvent::Leave) {
            FoldLater();
        }
        return false;
    }
    for (const auto& [side, edge] : m_edges) {
        if (watched != edge.tabs) {
            continue;
        }
        if (type == QEvent::Enter) {
            TabHovered(side, static_cast<QEnterEvent*>(event)->position().toPoint());
        } else if (type == QEvent::MouseMove) {
            TabHovered(side, static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (type == QEvent::Leave) {
            FoldLater();
        }
        return false;
    }
    // Shows and hides this class makes itself come with m_busy set and are ignored here.
    if (auto* dock = qobject_cast<QDockWidget*>(watched); dock && !m_busy) {
        const Pane* pane = Find(*dock);
        if (pane && !pane->pinned) {
            if (type == QEvent::ShowToParent && m_shown != dock) {
                // Shown by its command or the program: it slides out.
                QTimer::singleShot(0, dock, [this, dock] { SlideOut(*dock); });
            } else if (type == QEvent::HideToParent && m_shown == dock) {
                FoldBack();
            }
        }
        return false;
    }
    // While a pane is out, a press anywhere else in the program folds it.
    if (m_shown && type == QEvent::MouseButtonPress && watched->isWidgetType() && !IsInside(watched)) {
        // The application filter also sees QWindow objects; isWidgetType skips them, and IsInside
        // spares the tabs and the overlay.
        FoldBack();
    }
    // Each branch returns false, so the filter only watches and never consumes an event.
    return false;
}

// One entry a pane: "name:side:extent:first,second,...", the last field
// the tab group it left.
void KAutoHideDocks::Save(QSettings& settings) const {
    // Pinned panes write nothing, and Load pins any pane without an entry. E.g. a right pane
    // "Layers", 240 wide, that left a group with "Props" writes Layers:2:240:Props,Layers, 2 being
    // Qt's right area.
    QStringList unpinned;
    for (const Pane& pane : m_panes) {
        if (pane.pinned) {
            continue;
        }
        QStringList group;
        for (const QPointer<QDockWidget>& member : pane.group) {
            // Deleted members and unnamed ones are left out, since Load finds members by object
            // name.
            if (member && !member->objectName().isEmpty()) {
                group << member->objectName();
            }
        }
        unpinned << QStringLiteral("%1:%2:%3:%4")
                        .arg(pane.dock->objectName())
                        .arg(static_cast<int>(pane.side))
                        .arg(pane.extent)
                        .arg(group.join(QLatin1Char(',')));
    }
    settings.setValue(QString::fromUtf8(kKey), unpinned);
}

void KAutoHideDocks::Load(QSettings& settings) {
    const QStringList unpinned = settings.value(QString::fromUtf8(kKey)).toStringList();
    for (Pane& pane : m_panes) {
        QStringList fields;
        for (const QString& entry : unpinned) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            // Only the name is matched; the first entry for it wins, and an entry without a side
            // field is skipped.
            if (parts.size() >= 2 && parts[0] == pane.dock->objectName()) {
                fields = parts;
                break;
            }
        }
        if (fields.isEmpty()) {
            // An unlisted pane is pinned again, so loading brings back the saved state.
            if (!pane.pinned) {
                Pin(pane);
            }
            continue;
        }
        // A listed pane that is already unpinned keeps its present side, extent and group.
        if (!pane.pinned) {
            continue;
        }
        Unpin(pane, SideOf(fields[1].toInt()));
        if (fields.size() > 2 && fields[2].toInt() > 0) {
            // A positive saved extent replaces the measured one, still at least kMinimumExtent; 0
            // or an unreadable number keeps what Unpin measured.
            pane.extent = std::max(fields[2].toInt(), kMinimumExtent);
        }
        if (fields.size() > 3) {
            std::vector<QPointer<QDockWidget>> group;
            for (const QString& name : fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // findChild searches the whole tree, so folded panes, now children of the overlay,
                // are found too.
                if (auto* member = m_window.findChild<QDockWidget*>(name)) {
                    group.emplace_back(member);
                }
            }
            // A saved group without the pane itself is dropped, keeping the group Unpin read.
            if (std::find(group.begin(), group.end(), pane.dock) != group.end()) {
                pane.group = std::move(group);
            }
        }
    }
}
