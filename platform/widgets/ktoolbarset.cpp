/*
 * Keeps a main window's customisable toolbars keyed by command id: m_bars maps ids to bars,
 * m_order lists the window's own bars, m_defaults holds their reset buttons, and user toolbars
 * take ids in the range from m_firstUserBar for m_userBarCount ids. A bar's buttons are read back
 * from its actions, whose object names carry the command ids, and SetButtons rebuilds a bar from
 * an id list through the hooks. A bar put into m_waiting by ResetWhenShown is answered from its
 * stored list or defaults; BuildWaiting later runs the deferred Reset and reapplies those buttons
 * when the bar shows, when MoveButton touches it, or when BuildBarsHolding asks. Save and Load
 * carry the user toolbars and every bar's button list through QSettings, and Changed tells the
 * hook after each alteration.
 */
#include "platform/widgets/ktoolbarset.h"

#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/klayoutrestore.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStringList>
#include <QToolBar>
#include <QRegularExpression>
#include <QWidgetAction>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// Ids become decimal strings for object names and settings keys, which GetButtons and Load read
// back with toUInt; 1234 gives "1234".
QString IdName(unsigned id) { return QString::number(id); }

// "打开(&O)...\tCtrl+O" -> "打开..."
QString PlainText(const QString& text) {
    // Only the text before the first tab is kept, which drops the shortcut.
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    // A parenthesised mnemonic such as "(&O)" goes whole, then any other ampersand, so "&Open"
    // gives "Open".
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    plain.remove(QLatin1Char('&'));
    return plain;
}
}  // namespace

KToolBarSet::KToolBarSet(QMainWindow& window, unsigned firstUserBar, unsigned userBarCount, Hooks hooks)
    : m_window(window), m_firstUserBar(firstUserBar), m_userBarCount(userBarCount), m_hooks(std::move(hooks)) {}

KToolBarSet::~KToolBarSet() {
    // The bars may outlive the set inside the window being destroyed.
    for (auto& [id, waiting] : m_waiting) {
        // Without this, a waiting bar shown after the set is gone would run the lambda that
        // captured this.
        QObject::disconnect(waiting.shown);
    }
}

// The bar's current buttons are left alone; defaults serve Reset and GetCategories, and every id
// in m_order gets an entry in m_defaults here.
void KToolBarSet::AddBar(unsigned id, QToolBar* bar, std::vector<unsigned> defaults, Offer offer) {
    m_order.push_back(id);
    if (offer == Offer::kNotInDialog) {
        m_notOffered.insert(id);
    }
    m_bars[id] = bar;
    m_defaults[id] = std::move(defaults);
}

QToolBar* KToolBarSet::Find(unsigned id) const {
    const auto found = m_bars.find(id);
    return found == m_bars.end() ? nullptr : found->second;
}

// User toolbar ids come from the map, so they follow in ascending order after the window's bars.
std::vector<unsigned> KToolBarSet::GetBarIds() const {
    std::vector<unsigned> ids = m_order;
    const std::vector<unsigned> users = GetUserBarIds();
    ids.insert(ids.end(), users.begin(), users.end());
    return ids;
}

std::vector<unsigned> KToolBarSet::GetOfferedBarIds() const {
    std::vector<unsigned> ids = GetBarIds();
    std::erase_if(ids, [this](unsigned id) { return m_notOffered.contains(id); });
    return ids;
}

// Only ids in the user range that have a bar are listed, in ascending order.
std::vector<unsigned> KToolBarSet::GetUserBarIds() const {
    std::vector<unsigned> ids;
    for (const auto& [id, bar] : m_bars) {
        if (IsUserBar(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

bool KToolBarSet::IsUserBar(unsigned id) const {
    // With first 100 and count 10, ids 100 to 109 count, and only while a bar exists for them.
    return id >= m_firstUserBar && id < m_firstUserBar + m_userBarCount && m_bars.contains(id);
}

QString KToolBarSet::GetBarTitle(unsigned id) const {
    const QToolBar* bar = Find(id);
    return bar ? bar->windowTitle() : QString();
}

// A waiting bar is answered from its stored list or its defaults without building it.
std::vector<unsigned> KToolBarSet::GetButtons(unsigned id) const {
    const auto waiting = m_waiting.find(id);
    if (waiting != m_waiting.end()) {
        return WaitingButtons(id, waiting->second);
    }
    std::vector<unsigned> ids;
    if (const QToolBar* bar = Find(id)) {
        for (const QAction* action : bar->actions()) {
            // An action whose object name is not a number reads as 0, the same as a separator.
            ids.push_back(action->isSeparator() ? kSeparator : action->objectName().toUInt());
        }
    }
    return ids;
}

// Has no effect for an id without a bar; for a waiting bar only the list is stored, to be applied
// by BuildWaiting.
void KToolBarSet::SetButtons(unsigned id, const std::vector<unsigned>& ids) {
    QToolBar* bar = Find(id);
    if (!bar) {
        return;
    }
    const auto waiting = m_waiting.find(id);
    if (waiting != m_waiting.end()) {
        waiting->second.buttons = ids;
        Changed();
        return;
    }
    // The bar's own controls, those added with addWidget and parented to the bar, are gathered by
    // id before clear so they can be put back unchanged; a multimap keeps two controls of one id
    // apart.
    std::multimap<unsigned, QAction*> controls;
    for (QAction* action : bar->actions()) {
        if (qobject_cast<QWidgetAction*>(action) && action->parent() == bar) {
            controls.emplace(action->objectName().toUInt(), action);
        }
    }
    bar->clear();
    for (const unsigned button : ids) {
        if (button == kSeparator) {
            bar->addSeparator();
            continue;
        }
        // A control id reuses a gathered control first; otherwise makeControl gives one, and when
        // that returns null the id is skipped; only without makeControl does the plain action
        // show.
        if (m_hooks.isControl && m_hooks.isControl(button)) {
            const auto kept = controls.find(button);
            if (kept != controls.end()) {
                bar->addAction(kept->second);
                controls.erase(kept);
                continue;
            }
            if (m_hooks.makeControl) {
                if (QWidget* control = m_hooks.makeControl(button)) {
                    // The widget action is named by the id so that GetButtons and MoveButton read
                    // it back.
                    bar->addWidget(control)->setObjectName(IdName(button));
                }
                continue;
            }
        }
        QAction* action = m_hooks.action ? m_hooks.action(button) : nullptr;
        // Without the action hook or an action for the id, the button is left out, so GetButtons
        // will not list it afterwards.
        if (!action) {
            continue;
        }
        // With texts of its own a button shows its short text, the tooltip's;
        // otherwise the action keeps what it shows.
        const QString text = m_hooks.text ? m_hooks.text(button) : QString();
        if (!text.isEmpty()) {
            action->setIconText(text);
            action->setToolTip(text);
        }
        bar->addAction(action);
        // The button widget gets the id as its name too, and the short text as its own tooltip.
        if (QWidget* widget = bar->widgetForAction(action)) {
            widget->setObjectName(IdName(button));
            if (!text.isEmpty()) {
                widget->setToolTip(text);
            }
        }
    }
    // Controls whose ids are no longer in the list are deleted; a control id listed twice with
    // only one gathered control gets a new one for the second place.
    for (const auto& [control, action] : controls) {
        delete action;
    }
    Changed();
}

// Both bars are built first so that the source's actions line up one to one with the button list,
// and index picks the right action below.
bool KToolBarSet::MoveButton(unsigned from, int index, unsigned to, int at) {
    QToolBar* source = Find(from);
    QToolBar* target = Find(to);
    if (!source || !target) {
        return false;
    }
    BuildWaiting(from);
    BuildWaiting(to);
    std::vector<unsigned> buttons = GetButtons(from);
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        return false;
    }
    const unsigned button = buttons[static_cast<size_t>(index)];
    buttons.erase(buttons.begin() + index);
    if (from == to) {
        // at counts positions before the removal: with [a,b,c,d], index 1 and at 3, the list
        // becomes [a,c,d], at drops to 2, giving [a,c,b,d], so b lands before d as asked.
        if (at > index) {
            --at;
        }
        buttons.insert(at < 0 || at > static_cast<int>(buttons.size()) ? buttons.end() : buttons.begin() + at, button);
        SetButtons(from, buttons);
        return true;
    }
    // A control goes over to the other bar, where SetButtons keeps it.
    QAction* moved = source->actions().at(index);
    const bool control = qobject_cast<QWidgetAction*>(moved) && moved->parent() == source;
    if (control) {
        source->removeAction(moved);
        moved->setParent(target);
        target->addAction(moved);
    }
    SetButtons(from, buttons);
    std::vector<unsigned> into = GetButtons(to);
    if (control) {
        // The appended control was read back as the last id; it is dropped there so the id is
        // inserted only at the requested place.
        into.pop_back();
    }
    into.insert(at < 0 || at > static_cast<int>(into.size()) ? into.end() : into.begin() + at, button);
    SetButtons(to, into);
    return true;
}

void KToolBarSet::Reset(unsigned id) {
    QToolBar* bar = Find(id);
    if (!bar) {
        return;
    }
    // The waiting entry and its connection go first, so SetButtons below builds the bar instead of
    // storing the list.
    const auto waiting = m_waiting.find(id);
    if (waiting != m_waiting.end()) {
        QObject::disconnect(waiting->second.shown);
        m_waiting.erase(waiting);
    }
    // A user toolbar has no defaults, so it is emptied.
    SetButtons(id, DefaultsOf(id));
    if (m_hooks.afterReset) {
        m_hooks.afterReset(id, bar);
    }
    Changed();
}

void KToolBarSet::ResetWhenShown(unsigned id) {
    QToolBar* bar = Find(id);
    // A missing bar falls through to Reset, which then does nothing; a shown bar is reset at once.
    if (!bar || bar->isVisible()) {
        Reset(id);
        return;
    }
    // A bar already waiting keeps its entry and any buttons stored for it.
    if (m_waiting.contains(id)) {
        return;
    }
    // The commands' actions exist from the start, for the keys and menus
    // that reach them; only the bar's buttons and controls wait.
    for (const unsigned button : DefaultsOf(id)) {
        const bool control = m_hooks.isControl && m_hooks.isControl(button);
        if (button != kSeparator && !control && m_hooks.action) {
            // The action hook is called only for the action it makes when the command has none;
            // the returned action is not used here.
            m_hooks.action(button);
        }
    }
    Waiting& waiting = m_waiting[id];
    // The bar is the connection's context, so the connection ends with the bar; BuildWaiting's
    // Reset removes the entry and disconnects, so the build runs once.
    waiting.shown = QObject::connect(bar, &QToolBar::visibilityChanged, bar, [this, id](bool visible) {
        if (visible) {
            BuildWaiting(id);
        }
    });
}

// Each waiting bar is checked against the list it will have, stored or default.
std::vector<unsigned> KToolBarSet::WaitingBarsHolding(unsigned command) const {
    std::vector<unsigned> holding;
    for (const auto& [id, waiting] : m_waiting) {
        const std::vector<unsigned>& buttons = WaitingButtons(id, waiting);
        if (std::find(buttons.begin(), buttons.end(), command) != buttons.end()) {
            holding.push_back(id);
        }
    }
    return holding;
}

void KToolBarSet::BuildBarsHolding(unsigned command) {
    for (const unsigned id : WaitingBarsHolding(command)) {
        BuildWaiting(id);
    }
}

bool KToolBarSet::IsWaiting(unsigned command) const {
    return !WaitingBarsHolding(command).empty();
}

void KToolBarSet::BuildWaiting(unsigned id) {
    const auto waiting = m_waiting.find(id);
    if (waiting == m_waiting.end()) {
        return;
    }
    // The stored list is taken out before Reset, which erases the entry it lives in; Reset lays
    // the defaults and runs afterReset, then the stored buttons replace them.
    const std::optional<std::vector<unsigned>> buttons = std::move(waiting->second.buttons);
    Reset(id);
    if (buttons) {
        SetButtons(id, *buttons);
    }
}

const std::vector<unsigned>& KToolBarSet::DefaultsOf(unsigned id) const {
    // A static empty list lets a reference be returned for an unknown id.
    static const std::vector<unsigned> kNone;
    const auto defaults = m_defaults.find(id);
    return defaults == m_defaults.end() ? kNone : defaults->second;
}

const std::vector<unsigned>& KToolBarSet::WaitingButtons(unsigned id, const Waiting& waiting) const {
    return waiting.buttons ? *waiting.buttons : DefaultsOf(id);
}

QToolBar* KToolBarSet::MakeBar(unsigned id, const QString& title) {
    QToolBar* bar = m_hooks.makeBar ? m_hooks.makeBar(id, title) : new QToolBar(title, &m_window);
    // QMainWindow's saved state matches bars by object name, so the id as name lets a restored
    // layout place this bar.
    bar->setObjectName(IdName(id));
    m_window.addToolBar(Qt::TopToolBarArea, bar);
    m_bars[id] = bar;
    return bar;
}

unsigned KToolBarSet::NewUserBar(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return 0;
    }
    // The first free id in the range is taken; the bar is shown and titled with the trimmed name.
    for (unsigned id = m_firstUserBar; id < m_firstUserBar + m_userBarCount; ++id) {
        if (!Find(id)) {
            MakeBar(id, name.trimmed())->show();
            Changed();
            return id;
        }
    }
    return 0;
}

bool KToolBarSet::RenameUserBar(unsigned id, const QString& name) {
    if (!IsUserBar(id) || name.trimmed().isEmpty()) {
        return false;
    }
    m_bars.at(id)->setWindowTitle(name.trimmed());
    Changed();
    return true;
}

bool KToolBarSet::DeleteUserBar(unsigned id) {
    if (!IsUserBar(id)) {
        return false;
    }
    // The bar leaves the map before it is removed from the window and deleted.
    QToolBar* bar = m_bars.at(id);
    m_bars.erase(id);
    m_window.removeToolBar(bar);
    delete bar;
    Changed();
    return true;
}

bool KToolBarSet::ToggleUserBar(unsigned id) {
    if (!IsUserBar(id)) {
        return false;
    }
    QToolBar* bar = m_bars.at(id);
    // isHidden is the bar's own hidden flag, so the toggle follows it even while the window itself
    // is not shown.
    bar->setVisible(bar->isHidden());
    Changed();
    return true;
}

void KToolBarSet::UpdateUserToggles(const std::function<QAction*(unsigned id)>& toggleOf,
                                    const QString& placeholder) const {
    // Every id in the user range is visited; a toggle for an id without a bar is disabled, hidden,
    // unticked and shows the placeholder.
    for (unsigned id = m_firstUserBar; id < m_firstUserBar + m_userBarCount; ++id) {
        QAction* toggle = toggleOf(id);
        if (!toggle) {
            continue;
        }
        const QToolBar* bar = Find(id);
        toggle->setEnabled(bar != nullptr);
        toggle->setVisible(bar != nullptr);
        toggle->setChecked(bar && !bar->isHidden());
        toggle->setText(bar ? bar->windowTitle() : placeholder);
    }
}

QString KToolBarSet::GetCommandText(unsigned id) const {
    if (m_hooks.text) {
        return m_hooks.text(id);
    }
    const QAction* action = m_hooks.action ? m_hooks.action(id) : nullptr;
    // Without the text hook, the action's text stripped of mnemonic and key is used, and the id as
    // a number when there is no text.
    return action && !action->text().isEmpty() ? PlainText(action->text()) : IdName(id);
}

std::vector<KToolBarSet::Category> KToolBarSet::GetCategories() const {
    if (m_hooks.categories) {
        return m_hooks.categories();
    }
    // The menus come first, then one category per offered window bar with its defaults minus
    // separators.
    std::vector<Category> categories = MenuCategories(*KMenuBarHost::MenuBarOf(m_window), m_hooks.notCommand);
    for (const unsigned id : m_order) {
        if (m_notOffered.contains(id)) {
            continue;
        }
        Category bar{GetBarTitle(id), {}};
        std::ranges::copy_if(m_defaults.at(id), std::back_inserter(bar.ids),
                             [](unsigned button) { return button != kSeparator; });
        categories.push_back(std::move(bar));
    }
    return categories;
}

// Only items of the bar's top-level menus are read, not those of their submenus; an object name
// that is not a number, or is 0, the separator id, gives no command.
std::vector<KToolBarSet::Category> KToolBarSet::MenuCategories(const QMenuBar& menuBar,
                                                               const std::function<bool(unsigned id)>& notCommand) {
    std::vector<Category> categories;
    for (const QAction* item : menuBar.actions()) {
        const QMenu* menu = item->menu();
        if (!menu) {
            continue;
        }
        Category category{PlainText(menu->title()), {}};
        for (const QAction* action : menu->actions()) {
            bool numeric = false;
            const unsigned id = action->objectName().toUInt(&numeric);
            if (numeric && id != 0 && !action->menu() && !action->isSeparator() && !(notCommand && notCommand(id))) {
                category.ids.push_back(id);
            }
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

void KToolBarSet::Save(QSettings& settings) const {
    // User toolbars are written as an array of Id and Name entries, in ascending id order.
    settings.beginWriteArray(QStringLiteral("UserToolbars"));
    int index = 0;
    for (const unsigned id : GetUserBarIds()) {
        settings.setArrayIndex(index++);
        settings.setValue(QStringLiteral("Id"), id);
        settings.setValue(QStringLiteral("Name"), m_bars.at(id)->windowTitle());
    }
    settings.endArray();
    settings.beginGroup(QStringLiteral("Buttons"));
    // The group is emptied first so bars no longer in the set leave no button lists behind; a
    // waiting bar saves the buttons it will have.
    settings.remove(QString());
    for (const unsigned id : GetBarIds()) {
        QStringList ids;
        for (const unsigned button : GetButtons(id)) {
            ids << IdName(button);
        }
        settings.setValue(IdName(id), ids);
    }
    settings.endGroup();
}

void KToolBarSet::Load(QSettings& settings) {
    const int users = settings.beginReadArray(QStringLiteral("UserToolbars"));
    for (int i = 0; i < users; ++i) {
        settings.setArrayIndex(i);
        const unsigned id = settings.value(QStringLiteral("Id")).toUInt();
        const QString name = settings.value(QStringLiteral("Name")).toString();
        // A saved user toolbar is made only for an id in range, not yet present, with a non-blank
        // name; MakeBar does not show it.
        if (id >= m_firstUserBar && id < m_firstUserBar + m_userBarCount && !Find(id) && !name.trimmed().isEmpty()) {
            MakeBar(id, name);
        }
    }
    settings.endArray();
    settings.beginGroup(QStringLiteral("Buttons"));
    for (const QString& key : settings.childKeys()) {
        // Keys naming no bar in the set are skipped; an entry that is not a number becomes 0, a
        // separator.
        if (Find(key.toUInt())) {
            std::vector<unsigned> ids;
            for (const QString& button : settings.value(key).toStringList()) {
                ids.push_back(button.toUInt());
            }
            SetButtons(key.toUInt(), ids);
        }
    }
    settings.endGroup();
    Changed();
}

void KToolBarSet::SaveTo(const QString& organization, const QString& application, bool withPlaces) const {
    // The settings go to the user's INI file for organization and application, under the
    // "Toolbars" group.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organization, application);
    settings.beginGroup(QStringLiteral("Toolbars"));
    Save(settings);
    if (withPlaces) {
        KLayoutRestore::Save(m_window, settings, QStringLiteral("State"));
    }
}

void KToolBarSet::LoadFrom(const QString& organization, const QString& application, bool withPlaces) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organization, application);
    settings.beginGroup(QStringLiteral("Toolbars"));
    Load(settings);
    // After Load, which makes the user toolbars the places name.
    if (withPlaces) {
        KLayoutRestore::Restore(m_window, settings, QStringLiteral("State"));
    }
}

void KToolBarSet::Changed() const {
    // Does nothing without the changed hook.
    if (m_hooks.changed) {
        m_hooks.changed();
    }
}
