/*
 * Shows the millimetre position in the display unit as edit text, and turns checked edit text back
 * into millimetres.
 */
#include "marker/dialogs/kauxlinepresenter.h"

#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"

std::string KAuxLinePresenter::OnInitDialog() {
    double shown = m_dPosition;
    if (m_unit) {
        m_strUnit = m_unit->GetUintName();
        shown = m_unit->ConvertOut(shown);
    }
    // Formatting to three fixed decimals and parsing back rounds the value, e.g. 12.34567 to
    // 12.346, before the trimmed formatting.
    shown = KNumberText::ParseDouble(KNumberText::FormatFixed(shown, 3));
    return KNumberText::FormatTrimmed(shown);
}

bool KAuxLinePresenter::OnOK(std::string_view text) {
    double value = 0;
    if (!KDialogNumber::Check(text, value)) return false;
    m_dPosition = m_unit ? m_unit->ConvertIn(value) : value;
    return true;
}
