#include "marker/dialogs/khempresenter.h"

#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

std::string KHemPresenter::UnitName() const {
    return m_unit ? m_unit->GetUintName() : kDefaultUnit;
}

bool KHemPresenter::OnOK(std::string_view allowance, std::string_view position) {
    const double value = KNumberText::ParseDouble(allowance);
    if (!(value >= kMinAllowance && value <= kMaxAllowance)) {
        KPrompt::Message(kRangeMessage, kCaption, KPrompt::IconEnum::Warning);
        return false;
    }
    m_dAllowance = value;
    m_dPosition = KNumberText::ParseDouble(position);
    return true;
}
