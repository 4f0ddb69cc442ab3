/*
 * Copies the bed or system output switches 0 to 20 into check-box states and back, matching each
 * switch to its control id through the kEntries table.
 */
#include "marker/dialogs/kputoutpagepresenter.h"

#include "marker/model/settings/kputoutcontrol.h"

// A linear search over kEntries; an id that is not in the table returns -1.
int KPutOutPagePresenter::SwitchOfId(int id) {
    for (int i = 0; i < kCount; ++i) {
        if (IdOfSwitch(i) == id) return i;
    }
    return -1;
}

void KPutOutPagePresenter::Load(const KPutOutControl& switches) {
    // Any non-zero switch becomes state 1.
    for (int i = 0; i < kCount; ++i) m_states[static_cast<std::size_t>(i)] = switches.GetAt(i) ? 1 : 0;
}

void KPutOutPagePresenter::Store(KPutOutControl& switches) const {
    for (int i = 0; i < kCount; ++i) switches.SetAt(i, m_states[static_cast<std::size_t>(i)]);
}
