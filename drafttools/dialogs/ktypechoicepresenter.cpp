/*
 * Maps the stored type to its radio button on opening, and maps the buttons' states back to a type
 * on OK.
 */
#include "drafttools/dialogs/ktypechoicepresenter.h"

int KTypeChoicePresenter::GetCheckedOnOpening() const {
    // For example, type 1 gives 4339, while -1 or 3 gives 0.
    return m_nType >= 0 && m_nType < 3 ? kIdRadios[static_cast<std::size_t>(m_nType)] : 0;
}

void KTypeChoicePresenter::OnOK(const std::array<bool, 3>& checked) {
    for (int i = 0; i < 3; ++i) {
        if (checked[static_cast<std::size_t>(i)]) {
            m_nType = i;
        }
    }
}
