/*
 * Gathers pieces from a group's patterns, and copies, saves and loads the group as its name
 * followed by its patterns, each pattern counted as at least 8 bytes against the bytes left.
 */
#include "marker/model/source/kmpatterngroup.h"

void KMPatternGroup::GetMarkEndingA(std::vector<KMMarkEnding*>& pieces, int k) const {
    for (const auto& pattern : m_items) {
        if (k == -1) {
            for (int i = 0; i < pattern->GetCount(); ++i) pieces.push_back(pattern->GetAt(i));
        } else if (k >= 0 && k < pattern->GetCount()) {
            pieces.push_back(pattern->GetAt(k));
        }
    }
}

void KMPatternGroup::Clone(KMPatternGroup* target) const {
    if (target != nullptr && target != this) *target = *this;
}

bool KMPatternGroup::Save(KFile* file, double version) const {
    file->WriteText(m_name);
    SaveItems(file, version);
    return file->ok();
}

bool KMPatternGroup::Load(KFile* file, double version) {
    std::string name;
    List read;
    if (!file->ReadText(name) || !LoadItems(file, version, 8, read)) return false;
    m_name = std::move(name);
    AppendItems(read);
    return true;
}
