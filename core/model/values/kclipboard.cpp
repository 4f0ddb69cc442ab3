/*
 * Destroying the clipboard closes it and empties its list, while EmptyData empties the list only
 * when it is open.
 */
#include "core/model/values/kclipboard.h"

KClipBoard::~KClipBoard() {
    m_open = 0;
    m_format = 0;
    m_data.Empty();
}

void KClipBoard::EmptyData() {
    if (m_open) {
        m_data.Empty();
    }
}
