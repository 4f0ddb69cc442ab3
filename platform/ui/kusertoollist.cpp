/*
 * Keeps the tools in a vector capped at kMaxTools. Each edit checks its index through Find, so an
 * index outside the list returns false and changes nothing.
 */
#include "platform/ui/kusertoollist.h"

#include <utility>

const KUserTool* KUserToolList::Find(int index) const {
    return index >= 0 && index < GetCount() ? &m_tools[static_cast<size_t>(index)] : nullptr;
}

int KUserToolList::IndexOf(unsigned command) {
    // Unsigned arithmetic, e.g. command 32808 gives 2; kEntryCommand, one below kFirstCommand,
    // gives -1.
    return command >= kFirstCommand && command < kFirstCommand + kMaxTools ? static_cast<int>(command - kFirstCommand)
                                                                           : -1;
}

int KUserToolList::Add(KUserTool tool) {
    if (GetCount() >= kMaxTools) {
        return -1;
    }
    m_tools.push_back(std::move(tool));
    return GetCount() - 1;
}

bool KUserToolList::Remove(int index) {
    if (!Find(index)) {
        return false;
    }
    m_tools.erase(m_tools.begin() + index);
    return true;
}

bool KUserToolList::Set(int index, KUserTool tool) {
    if (!Find(index)) {
        return false;
    }
    m_tools[static_cast<size_t>(index)] = std::move(tool);
    return true;
}

bool KUserToolList::Move(int index, int step) {
    const int target = index + step;
    // Both places must be in the list, so moving the first tool by -1 returns false.
    if (!Find(index) || !Find(target)) {
        return false;
    }
    std::swap(m_tools[static_cast<size_t>(index)], m_tools[static_cast<size_t>(target)]);
    return true;
}

void KUserToolList::SetTools(std::vector<KUserTool> tools) {
    // A kept list of eleven tools keeps its first ten.
    if (tools.size() > static_cast<size_t>(kMaxTools)) {
        tools.resize(static_cast<size_t>(kMaxTools));
    }
    m_tools = std::move(tools);
}
