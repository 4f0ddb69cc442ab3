/*
 * Selects the stored type on opening only when it names an entry.
 */
#include "drafttools/dialogs/kpointmarktypepresenter.h"

int KPointMarkTypePresenter::GetSelectedOnOpening() const {
    return m_nType >= 0 && m_nType < static_cast<int>(kEntries.size()) ? m_nType : -1;
}
