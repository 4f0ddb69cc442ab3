#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <map>

#include "platform/ui/kkeymap.h"

class QAction;

// The keys of a main window's commands: the program's own keys are the
// defaults, the user's changes go on the commands' actions and are kept in
// the "Keyboard" group of the program's settings as soon as they are made.
// The window's command table holds the actions where keys reach them.
class KKeyboardManager {
public:
    // Find gives a command's action, null for none. Reads the user's keys.
    KKeyboardManager(std::function<QAction*(unsigned id)> find, QString organization, QString application);

    // Every action's keys of now are its command's defaults; the user's keys
    // replace them.
    void AdoptAll(const std::map<unsigned, QAction*>& actions);
    // The command's defaults; the action gets the user's keys where the user
    // changed them, else these.
    void SetDefaults(QAction& action, const QList<QKeySequence>& keys);

    QList<QKeySequence> GetKeys(unsigned id) const;
    // The command holding the key, 0 for none.
    unsigned HolderOf(const QKeySequence& key) const;
    // Gives the command the key, taking it from its holder (returned, 0 for
    // none); false when the window has no such command or the key is empty.
    bool Assign(unsigned id, const QKeySequence& key, unsigned* holder = nullptr);
    bool Remove(unsigned id, const QKeySequence& key);
    void ResetAll();
    // The commands holding keys, by id.
    std::vector<unsigned> GetIdsWithKeys() const { return m_map.GetIdsWithKeys(); }

    // One chord in the form the keys are kept in.
    static std::string KeyText(const QKeySequence& key);

private:
    void Apply(unsigned id);
    void Save() const;

    std::function<QAction*(unsigned id)> m_find;
    QString m_organization;
    QString m_application;
    KKeyMap m_map;
};
