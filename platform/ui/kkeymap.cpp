/*
 * Keeps two maps keyed by command id: the program's defaults and the user's changes. A command
 * found in the changes uses those keys, even an empty list, instead of its defaults. Assign and
 * Remove write through Set, which drops a change that equals the defaults at that moment.
 */
#include "platform/ui/kkeymap.h"

#include <algorithm>
#include <utility>

// A kept change stays even where it equals the defaults: a program may
// state a command's keys more than once while it starts (none first, its own
// key later), and the user's choice holds against each.
void KKeyMap::SetDefaults(unsigned id, Keys keys) { m_defaults[id] = std::move(keys); }

const KKeyMap::Keys& KKeyMap::GetDefaults(unsigned id) const {
    static const Keys kNone;
    const auto found = m_defaults.find(id);
    return found == m_defaults.end() ? kNone : found->second;
}

const KKeyMap::Keys& KKeyMap::GetKeys(unsigned id) const {
    const auto changed = m_changed.find(id);
    return changed == m_changed.end() ? GetDefaults(id) : changed->second;
}

// Changed lists are searched first, and defaults only for commands with no change. A default key
// the user has taken away from a command is therefore not found there.
unsigned KKeyMap::HolderOf(const std::string& key) const {
    const auto holds = [&key](const Keys& keys) { return std::ranges::find(keys, key) != keys.end(); };
    for (const auto& [id, keys] : m_changed) {
        if (holds(keys)) {
            return id;
        }
    }
    for (const auto& [id, keys] : m_defaults) {
        if (!m_changed.contains(id) && holds(keys)) {
            return id;
        }
    }
    return 0;
}

unsigned KKeyMap::Assign(unsigned id, const std::string& key) {
    // Example: F2 is a default key of command 5. Assign(7, "F2") removes F2 from 5, which records
    // a change for 5, then appends it to 7's keys and returns 5.
    const unsigned holder = HolderOf(key);
    if (holder == id) {
        return id;
    }
    if (holder != 0) {
        Remove(holder, key);
    }
    Keys keys = GetKeys(id);
    keys.push_back(key);
    Set(id, std::move(keys));
    return holder;
}

bool KKeyMap::Remove(unsigned id, const std::string& key) {
    Keys keys = GetKeys(id);
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end()) {
        return false;
    }
    keys.erase(found);
    Set(id, std::move(keys));
    return true;
}

void KKeyMap::Set(unsigned id, Keys keys) {
    if (keys == GetDefaults(id)) {
        m_changed.erase(id);
    } else {
        m_changed[id] = std::move(keys);
    }
}

std::vector<unsigned> KKeyMap::GetIdsWithKeys() const {
    std::vector<unsigned> ids;
    // Both maps are walked because a change can give keys to a command that has no defaults. An id
    // found in both is pushed twice, so the list is sorted and made unique.
    for (const auto* table : {&m_defaults, &m_changed}) {
        for (const auto& [id, keys] : *table) {
            if (!GetKeys(id).empty()) {
                ids.push_back(id);
            }
        }
    }
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
