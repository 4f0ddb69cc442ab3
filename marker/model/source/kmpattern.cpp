/*
 * Copies, saves and loads one pattern as its name followed by its pieces, with the piece count
 * checked against the bytes left at one byte per piece.
 */
#include "marker/model/source/kmpattern.h"

KMPattern::~KMPattern() = default;

void KMPattern::Clone(KMPattern* target) const {
    if (target != nullptr && target != this) *target = *this;
}

bool KMPattern::Save(KFile* file, double version) const {
    file->WriteText(m_name);
    SaveItems(file, version);
    return file->ok();
}

bool KMPattern::Load(KFile* file, double version) {
    std::string name;
    List read;
    if (!file->ReadText(name) || !LoadItems(file, version, 1, read)) return false;
    m_name = std::move(name);
    AppendItems(read);
    return true;
}
