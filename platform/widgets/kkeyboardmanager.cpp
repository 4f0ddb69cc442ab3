/*
 * Connects QAction shortcuts to a KKeyMap that keeps each command's keys as portable-text strings,
 * both defaults and the user's changes. The constructor loads the changes from the settings group.
 * Defaults come later through AdoptAll or SetDefaults, which also put the user's keys on the
 * commands that have them. Assign, Remove and ResetAll change the map, Apply copies the result
 * onto each affected action found through m_find, and Save rewrites the whole group.
 */
#include "platform/widgets/kkeyboardmanager.h"

#include <QAction>
#include <QSettings>
#include <QStringList>

#include <utility>

namespace {
constexpr const char* kGroup = "Keyboard";

KKeyMap::Keys Texts(const QList<QKeySequence>& keys) {
    KKeyMap::Keys texts;
    for (const QKeySequence& key : keys) {
        // Empty sequences are skipped, so no blank key enters the defaults.
        if (!key.isEmpty()) {
            texts.push_back(KKeyboardManager::KeyText(key));
        }
    }
    return texts;
}
}  // namespace

KKeyboardManager::KKeyboardManager(std::function<QAction*(unsigned id)> find, QString organization,
                                   QString application)
    : m_find(std::move(find)), m_organization(std::move(organization)), m_application(std::move(application)) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kGroup));
    std::map<unsigned, KKeyMap::Keys> changed;
    for (const QString& name : settings.childKeys()) {
        bool numeric = false;
        const unsigned id = name.toUInt(&numeric);
        // Names that are not numbers, or that give id 0, are skipped; 0 is the "no command" answer
        // of HolderOf.
        if (!numeric || id == 0) {
            continue;
        }
        // The entry is made before its texts are read, so a command whose texts are all dropped
        // still counts as changed, with no keys.
        KKeyMap::Keys& keys = changed[id];
        for (const QString& text : settings.value(name).toStringList()) {
            // Only what reads back as one key; anything else is dropped.
            const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
            if (!text.isEmpty() && key.count() == 1) {
                keys.push_back(KeyText(key));
            }
        }
    }
    m_map.SetChanged(std::move(changed));
}

std::string KKeyboardManager::KeyText(const QKeySequence& key) {
    // Only the first chord is kept: "Ctrl+K, Ctrl+C" becomes "Ctrl+K". Portable text reads back
    // the same whatever the locale.
    return QKeySequence(key[0]).toString(QKeySequence::PortableText).toStdString();
}

void KKeyboardManager::AdoptAll(const std::map<unsigned, QAction*>& actions) {
    for (const auto& [id, action] : actions) {
        SetDefaults(*action, action->shortcuts());
    }
}

void KKeyboardManager::SetDefaults(QAction& action, const QList<QKeySequence>& keys) {
    // The command id comes from the action's object name; a name that is not a number gives 0.
    const unsigned id = action.objectName().toUInt();
    m_map.SetDefaults(id, Texts(keys));
    // The defaults go on the action first; Apply then replaces them only for a command the user
    // changed.
    action.setShortcuts(keys);
    if (m_map.GetChanged().contains(id)) {
        Apply(id);
    }
}

QList<QKeySequence> KKeyboardManager::GetKeys(unsigned id) const {
    QList<QKeySequence> keys;
    for (const std::string& text : m_map.GetKeys(id)) {
        keys.push_back(QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText));
    }
    return keys;
}

unsigned KKeyboardManager::HolderOf(const QKeySequence& key) const {
    return key.isEmpty() ? 0 : m_map.HolderOf(KeyText(key));
}

bool KKeyboardManager::Assign(unsigned id, const QKeySequence& key, unsigned* holder) {
    // The command must exist in the window before the map is touched.
    if (key.isEmpty() || !m_find(id)) {
        return false;
    }
    const unsigned former = m_map.Assign(id, KeyText(key));
    // The former holder's action is refreshed too, so the key ends up on one action only.
    if (former != 0 && former != id) {
        Apply(former);
    }
    Apply(id);
    Save();
    if (holder) {
        *holder = former == id ? 0 : former;
    }
    return true;
}

bool KKeyboardManager::Remove(unsigned id, const QKeySequence& key) {
    if (key.isEmpty() || !m_map.Remove(id, KeyText(key))) {
        return false;
    }
    Apply(id);
    Save();
    return true;
}

void KKeyboardManager::ResetAll() {
    // Copied before the reset, because the reset changes the map these ids come from, and their
    // actions still need the default keys again.
    std::map<unsigned, KKeyMap::Keys> changed = m_map.GetChanged();
    m_map.ResetAll();
    for (const auto& [id, keys] : changed) {
        Apply(id);
    }
    Save();
}

void KKeyboardManager::Apply(unsigned id) {
    QAction* action = m_find(id);
    if (!action) {
        return;
    }
    action->setShortcuts(GetKeys(id));
}

void KKeyboardManager::Save() const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kGroup));
    // An empty key removes every entry in the current group, so commands that are no longer
    // changed do not linger in the file.
    settings.remove(QString());
    for (const auto& [id, keys] : m_map.GetChanged()) {
        QStringList texts;
        for (const std::string& key : keys) {
            texts << QString::fromStdString(key);
        }
        settings.setValue(QString::number(id), texts);
    }
}
