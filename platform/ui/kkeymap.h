#pragma once

#include <map>
#include <string>
#include <vector>

// The keys of a program's commands: each command's default keys, as the
// program gives them, and the keys the user changed. Keys are texts in one
// fixed form chosen by the caller (a key is held by at most one command).
class KKeyMap {
public:
    using Keys = std::vector<std::string>;

    // The command's keys until the user changes them; a later call replaces
    // the earlier defaults, the user's keys stay.
    void SetDefaults(unsigned id, Keys keys);
    const Keys& GetDefaults(unsigned id) const;
    // The keys in force.
    const Keys& GetKeys(unsigned id) const;
    // The command holding the key, 0 for none.
    unsigned HolderOf(const std::string& key) const;
    // Adds the key to the command, taking it from the command that held it;
    // that command's id, 0 when none held it (and the command's own id when
    // it already had it).
    unsigned Assign(unsigned id, const std::string& key);
    // False when the command did not have the key.
    bool Remove(unsigned id, const std::string& key);
    // The commands holding keys, by id.
    std::vector<unsigned> GetIdsWithKeys() const;
    // Every command back to its defaults.
    void ResetAll() { m_changed.clear(); }

    // The commands whose keys the user changed, with their keys (possibly
    // none), for keeping; SetChanged takes such a list back.
    const std::map<unsigned, Keys>& GetChanged() const { return m_changed; }
    void SetChanged(std::map<unsigned, Keys> changed) { m_changed = std::move(changed); }

private:
    void Set(unsigned id, Keys keys);

    std::map<unsigned, Keys> m_defaults;
    std::map<unsigned, Keys> m_changed;
};
