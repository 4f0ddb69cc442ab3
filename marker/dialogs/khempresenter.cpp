/*
 * Checks the seam allowance and cut position texts, and records which edit was refused.
 */
#include "marker/dialogs/khempresenter.h"

#include "core/model/values/klenunit.h"
#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"

std::string KHemPresenter::UnitName() const {
    return m_unit ? m_unit->GetUintName() : kDefaultUnit;
}

bool KHemPresenter::OnOK(std::string_view allowance, std::string_view position) {
    double value = 0;
    double cut = 0;
    // m_refused is set before each check, so a failure leaves it naming that edit; it becomes 0
    // only after both pass.
    m_refused = kIdAllowance;
    if (!KDialogNumber::Check(allowance, value)) return false;
    // Both bounds are inclusive: 0 and 100 pass, while 100.5 is refused.
    if (!(value >= kMinAllowance && value <= kMaxAllowance)) {
        KPrompt::Message(kRangeMessage, kCaption, KPrompt::IconEnum::Warning);
        return false;
    }
    m_refused = kIdPosition;
    if (!KDialogNumber::Check(position, cut)) return false;
    m_refused = 0;
    m_dAllowance = value;
    m_dPosition = cut;
    return true;
}
