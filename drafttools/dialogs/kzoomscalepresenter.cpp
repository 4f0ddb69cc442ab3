/*
 * Turns the list index chosen at OK into the page zoom kept in m_dScale.
 */
#include "drafttools/dialogs/kzoomscalepresenter.h"

void KZoomScalePresenter::OnOK(int selected) {
    m_dScale = selected >= 0 && selected < static_cast<int>(kScales.size())
                   ? kScales[static_cast<std::size_t>(selected)]
                   : 1.0;
}
