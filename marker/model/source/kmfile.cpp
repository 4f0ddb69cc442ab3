/*
 * Answers the size questions for one imported file from the first pattern found in its groups,
 * collects pieces across all groups, and reads and writes the name, the id and the group list.
 */
#include "marker/model/source/kmfile.h"

const KMPattern* KMFile::FirstPattern() const {
    for (const auto& group : m_items) {
        if (group->GetCount() > 0) return group->GetAt(0);
    }
    return nullptr;
}

int KMFile::GetSizeCount() const {
    const KMPattern* pattern = FirstPattern();
    return pattern == nullptr ? 0 : pattern->GetCount();
}

std::string KMFile::GetAtSizeName(int k) const {
    const KMPattern* pattern = FirstPattern();
    if (pattern == nullptr || k < 0 || k >= pattern->GetCount()) return "";
    return pattern->GetAt(k)->GetSizeName();
}

void KMFile::GetMarkEndingA(std::vector<KMMarkEnding*>& pieces, int k) const {
    for (const auto& group : m_items) group->GetMarkEndingA(pieces, k);
}

void KMFile::Clone(KMFile* target) const {
    if (target != nullptr && target != this) *target = *this;
}

bool KMFile::Save(KFile* file, double version) const {
    file->WriteText(m_name);
    file->WriteInt(m_fileId);
    SaveItems(file, version);
    return file->ok();
}

bool KMFile::Load(KFile* file, double version) {
    std::string name;
    int32_t id = 0;
    List read;
    // Each group counts as at least 8 bytes. Everything goes to locals first, so a failed read
    // leaves the file as it was, and a good read appends its groups after those already held.
    if (!file->ReadText(name) || !file->ReadInt(id) || !LoadItems(file, version, 8, read)) {
        return false;
    }
    m_name = std::move(name);
    m_fileId = id;
    AppendItems(read);
    return true;
}
