/*
 * Maps the copy flags to the radio checked on opening, and the radios' states back to flags.
 */
#include "marker/dialogs/kcopymodepresenter.h"

int KCopyModePresenter::CheckedOnOpen() const {
    if (m_nUD) return kIdCopyUD;
    if (m_nLR) return kIdCopyLR;
    return kIdCopy;
}

// With no radio checked, both flags stay as they were.
void KCopyModePresenter::OnOK(bool copy, bool copyLR, bool copyUD) {
    if (copy) {
        m_nLR = 0;
        m_nUD = 0;
    }
    if (copyLR) {
        m_nLR = 1;
        m_nUD = 0;
    }
    if (copyUD) {
        m_nLR = 0;
        m_nUD = 1;
    }
}
