/*
 * Refuses OK when a selection is required and neither part is selected.
 */
#include "drafttools/dialogs/kpatsplitpresenter.h"

#include "platform/ui/kprompt.h"

bool KPATSplitPresenter::OnOK() const {
    bool first = false;
    bool second = false;
    GetSelect(first, second);
    if (m_mustSelect && !first && !second) {
        KPrompt::Message("请选择...", "选择提示");
        return false;
    }
    return true;
}
