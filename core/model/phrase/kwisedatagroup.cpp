/*
 * Keeps a group's value pairs as owned entries in a vector; lookups compare only the two numbers,
 * so RemoveData deletes the first entry whose numbers match.
 */
#include "core/model/phrase/kwisedatagroup.h"

KWiseDataGroup::~KWiseDataGroup() = default;

void KWiseDataGroup::SetAtData(int index, const KData2& data) {
    if (index >= 0 && index < GetDataCount()) {
        m_entries[static_cast<size_t>(index)]->SetData(data);
    }
}

void KWiseDataGroup::AddData(const KData2& data) {
    m_entries.push_back(std::make_unique<KWiseData>(data));
}

int KWiseDataGroup::FindData(const KData2& data) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const KData2 held = m_entries[i]->GetData();
        if (held.GetValue(0) == data.GetValue(0) && held.GetValue(1) == data.GetValue(1)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KWiseDataGroup::RemoveData(const KData2& data) {
    const int index = FindData(data);
    if (index >= 0) {
        // Only one entry goes per call; any further duplicates stay.
        m_entries.erase(m_entries.begin() + index);
    }
}
