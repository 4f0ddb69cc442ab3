#include "marker/dialogs/kauxlinepresenter.h"

#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"

std::string KAuxLinePresenter::OnInitDialog() {
    double shown = m_dPosition;
    if (m_unit) {
        m_strUnit = m_unit->GetUintName();
        shown = m_unit->ConvertOut(shown);
    }
    shown = KNumberText::ParseDouble(KNumberText::FormatFixed(shown, 3));
    return KNumberText::FormatTrimmed(shown);
}

void KAuxLinePresenter::OnOK(std::string_view text) {
    const double value = KNumberText::ParseDouble(text);
    m_dPosition = m_unit ? m_unit->ConvertIn(value) : value;
}
