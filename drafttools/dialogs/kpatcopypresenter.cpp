/*
 * Turns the two checked flips into the copy choice. Horizontal wins when both are checked.
 */
#include "drafttools/dialogs/kpatcopypresenter.h"

void KPATCopyPresenter::OnOK(bool mirrorHChecked, bool mirrorVChecked) {
    m_bMirrorH = mirrorHChecked;
    m_bMirrorV = !mirrorHChecked && mirrorVChecked;
}
