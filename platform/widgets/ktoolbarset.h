#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QAction;
class QMainWindow;
class QMenuBar;
class QSettings;
class QToolBar;
class QWidget;

// A main window's customisable toolbars by command id: the window's own bars
// with the buttons they start with, and up to a fixed number of user
// toolbars with consecutive ids. Buttons are command ids, 0 a separator;
// each shows the window's action of the command. What differs between
// programs comes in through the hooks.
class KToolBarSet {
public:
    static constexpr unsigned kSeparator = 0;

    // A menu or bar title with the commands it offers for customising.
    struct Category {
        QString name;
        std::vector<unsigned> ids;
    };

    struct Hooks {
        // Makes a bar of that id and title; the set adds it to the window.
        // Without one a plain QToolBar named by its id.
        std::function<QToolBar*(unsigned id, const QString& title)> makeBar;
        // The window's action of the command, made when it has none.
        std::function<QAction*(unsigned id)> action;
        // A button's text, given to its action; without one the action
        // shows what it has and the dialog lists the action's text without
        // its mnemonic and key.
        std::function<QString(unsigned id)> text;
        // Ids that stand for a control (a combo box, an edit) rather than a
        // button: a control already on the bar stays as it is; elsewhere
        // makeControl gives a new one, and without it the plain button shows.
        std::function<bool(unsigned id)> isControl;
        std::function<QWidget*(unsigned id)> makeControl;
        // After a bar got its first buttons back.
        std::function<void(unsigned id, QToolBar* bar)> afterReset;
        // After bars came or went or were renamed.
        std::function<void()> changed;
        // The commands offered; without one, those of the menus (see
        // MenuCategories) and then those of the window's bars.
        std::function<std::vector<Category>()> categories;
        // Menu items that are no commands to offer, such as the recent
        // files; the menus' commands leave them out.
        std::function<bool(unsigned id)> notCommand;
    };

    // The window is not owned and outlives the set.
    KToolBarSet(QMainWindow& window, unsigned firstUserBar, unsigned userBarCount, Hooks hooks);
    ~KToolBarSet();
    KToolBarSet(const KToolBarSet&) = delete;
    KToolBarSet& operator=(const KToolBarSet&) = delete;

    // Whether the customising dialog offers a bar. One it leaves out still
    // takes buttons moved with Alt and a drag, and keeps them with the
    // layout.
    enum class Offer { kInDialog, kNotInDialog };

    // One of the window's bars; defaults are its buttons after a reset. The
    // bar keeps the buttons it has.
    void AddBar(unsigned id, QToolBar* bar, std::vector<unsigned> defaults, Offer offer = Offer::kInDialog);
    // Null for an id the set does not have.
    QToolBar* Find(unsigned id) const;
    // The window's bars in the order added, then the user toolbars.
    std::vector<unsigned> GetBarIds() const;
    // The same without the bars the dialog leaves out.
    std::vector<unsigned> GetOfferedBarIds() const;
    std::vector<unsigned> GetUserBarIds() const;
    bool IsUserBar(unsigned id) const;
    QString GetBarTitle(unsigned id) const;

    std::vector<unsigned> GetButtons(unsigned id) const;
    void SetButtons(unsigned id, const std::vector<unsigned>& ids);
    // Moves the button at index of one bar to place at of another or the
    // same (at counts the target's buttons before the move; past its end
    // appends). A control moves itself, with what it shows. False when
    // either bar or the index is not there.
    bool MoveButton(unsigned from, int index, unsigned to, int at);
    // The window's bar gets its first buttons and its after-reset hook; a
    // user toolbar is emptied.
    void Reset(unsigned id);
    // Reset for a bar the window does not show yet, done when the bar first
    // shows, its buttons are set or a control it will hold is asked for
    // (BuildBarsHolding): a window builds at start only what it shows. The
    // buttons' actions are made at once; until then the set answers the
    // buttons the bar will have.
    void ResetWhenShown(unsigned id);
    // Builds the bars still waiting that will hold the command's button or
    // control.
    void BuildBarsHolding(unsigned command);
    // Whether a bar still waiting will hold the command's button or control.
    bool IsWaiting(unsigned command) const;
    // The new bar's id, 0 when all user toolbars exist or the name is blank.
    unsigned NewUserBar(const QString& name);
    bool RenameUserBar(unsigned id, const QString& name);
    bool DeleteUserBar(unsigned id);
    // Shows a hidden user toolbar and hides a shown one; false for none.
    bool ToggleUserBar(unsigned id);
    // Each user toolbar's toggle, as toggleOf gives it: enabled and visible
    // where the bar exists, ticked while it shows, with its title (the
    // placeholder without a bar).
    void UpdateUserToggles(const std::function<QAction*(unsigned id)>& toggleOf, const QString& placeholder) const;

    QString GetCommandText(unsigned id) const;
    std::vector<Category> GetCategories() const;
    // One category a menu of the bar (its title without the mnemonic) with
    // the commands of its items; submenus, separators, items without a
    // command id and those notCommand names are left out.
    static std::vector<Category> MenuCategories(const QMenuBar& menuBar,
                                                const std::function<bool(unsigned id)>& notCommand = {});

    // The user toolbars and every bar's buttons, in the settings' current
    // group; Load makes the user toolbars a saved layout names.
    void Save(QSettings& settings) const;
    void Load(QSettings& settings);
    // The same in the "Toolbars" group of the user's INI file of
    // organization/application; withPlaces keeps the window's bars' and
    // panes' places there too.
    void SaveTo(const QString& organization, const QString& application, bool withPlaces = false) const;
    void LoadFrom(const QString& organization, const QString& application, bool withPlaces = false);

private:
    QToolBar* MakeBar(unsigned id, const QString& title);
    void Changed() const;
    struct Waiting;
    // A waiting bar's reset, then the buttons set while it waited.
    void BuildWaiting(unsigned id);
    std::vector<unsigned> WaitingBarsHolding(unsigned command) const;
    // The bar's buttons after a reset; none for an id the set does not have.
    const std::vector<unsigned>& DefaultsOf(unsigned id) const;
    // The buttons a waiting bar will have.
    const std::vector<unsigned>& WaitingButtons(unsigned id, const Waiting& waiting) const;

    QMainWindow& m_window;
    unsigned m_firstUserBar;
    unsigned m_userBarCount;
    Hooks m_hooks;
    std::vector<unsigned> m_order;  // the window's bars
    std::set<unsigned> m_notOffered;
    std::map<unsigned, QToolBar*> m_bars;
    std::map<unsigned, std::vector<unsigned>> m_defaults;
    // Bars waiting for their reset: the buttons set meanwhile, if any, and
    // the connection that builds the bar when it shows.
    struct Waiting {
        std::optional<std::vector<unsigned>> buttons;
        QMetaObject::Connection shown;
    };
    std::map<unsigned, Waiting> m_waiting;
};
