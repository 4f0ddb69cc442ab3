#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/phrase/kphraselines.h"

// The owning group list both phrase-file tables keep, with the file format's
// group structure: lines before the first header are ignored, every header
// opens a new group (equal names give separate groups).
template <class Group>
class KPhraseGroupList {
public:
    int Count() const { return static_cast<int>(m_groups.size()); }
    Group* At(int index) const {
        return index >= 0 && index < Count() ? m_groups[static_cast<size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<Group> group) {
        if (group) {
            m_groups.push_back(std::move(group));
        }
    }
    // The group that stood at a valid index; null (nothing changed) otherwise.
    std::unique_ptr<Group> Replace(int index, std::unique_ptr<Group> group) {
        if (!At(index) || !group) {
            return nullptr;
        }
        return std::exchange(m_groups[static_cast<size_t>(index)], std::move(group));
    }
    void Remove(const Group* group) {
        std::erase_if(m_groups, [group](const auto& held) { return held.get() == group; });
    }
    void Clear() { m_groups.clear(); }

    // Replaces the groups by those of the file; addLine(group, line) takes
    // each line under a header.
    template <class AddLine>
    void Read(std::string_view content, AddLine addLine) {
        Clear();
        std::unique_ptr<Group> open;
        for (const std::string& line : KPhraseLines::Read(content)) {
            std::string name;
            if (KPhraseLines::IsHeader(line, name)) {
                Add(std::move(open));
                open = std::make_unique<Group>(name);
            } else if (open) {
                addLine(*open, line);
            }
        }
        Add(std::move(open));
    }

    // Every group's header, then the lines lines(group) gives; false when a
    // text cannot be written.
    template <class Lines>
    bool Write(std::string& content, Lines lines) const {
        std::string out;
        for (const auto& group : m_groups) {
            if (!KPhraseLines::AppendHeader(out, group->GetGroupName())) {
                return false;
            }
            for (const std::string& line : lines(*group)) {
                if (!KPhraseLines::Append(out, line)) {
                    return false;
                }
            }
        }
        content = std::move(out);
        return true;
    }

private:
    std::vector<std::unique_ptr<Group>> m_groups;
};
