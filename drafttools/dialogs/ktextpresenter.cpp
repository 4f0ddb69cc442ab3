/*
 * Stores the edit's text and refuses an empty one with a prompt, so the dialog stays open.
 */
#include "drafttools/dialogs/ktextpresenter.h"

#include "platform/ui/kprompt.h"

bool KTextPresenter::OnOK(const std::string& text) {
    m_strText = text;
    if (m_strText.empty()) {
        KPrompt::Message(kEmptyText);
        return false;
    }
    return true;
}
