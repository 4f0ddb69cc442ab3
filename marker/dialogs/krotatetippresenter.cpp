/*
 * Decides whether a placed group may be rotated, remembering the last prompt answer in the
 * controller.
 */
#include "marker/dialogs/krotatetippresenter.h"

#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"

bool CanRotateArrange(KMaker& maker, const KMArrange* group) {
    if (maker.GetSystemVar()->GetRotateMessageTip() == 0) return true;
    KRotateTipMemory& memory = maker.GetRotateTipMemory();
    // Only a remembered yes skips the prompt. If the same group was last answered no, it is asked
    // again.
    if (group == memory.lastGroup) {
        if (memory.lastAnswer == 1) return true;
    } else if (group && group->GetSrcMarkEnding() && group->GetSrcMarkEnding()->GetRotate()) {
        return true;
    }
    KRotateTipPresenter prompt;
    KMakerUi* ui = maker.GetMakerUi();
    // Without a ui the answer is no, and that no is still remembered for the group.
    const bool yes = ui && ui->RunRotateTip(prompt) && prompt.m_nAnswer == 1;
    memory.lastGroup = group;
    memory.lastAnswer = yes ? 1 : 0;
    return yes;
}
