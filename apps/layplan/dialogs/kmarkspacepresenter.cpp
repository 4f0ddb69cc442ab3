/*
 * Moves the automatic-marking spacing between millimetres in m_dSpacing and the optional display
 * unit: formatted for the edit, parsed back on OK.
 */
#include "apps/layplan/dialogs/kmarkspacepresenter.h"

#include <charconv>

#include "core/model/base/kstring.h"
#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

// The whole text (blanks around it aside) as a number.
bool ReadNumber(std::string_view text, double& value) {
    text = KNumberText::Trim(text);
    // The plus sign is dropped because std::from_chars does not accept a leading one.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the trimmed text must be consumed: "12mm" parses 12 but stops short of the end, so it
    // is refused, and an empty text is refused as well.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string KMarkSpacePresenter::UnitName() const {
    return m_unit ? m_unit->GetUintName() : kDefaultUnit;
}

std::string KMarkSpacePresenter::SpacingText() const {
    std::string text =
        KNumberText::FormatFixed(m_unit ? m_unit->ConvertOut(m_dSpacing) : m_dSpacing, 6);
    KString::TrimNumberString(text);
    return text;
}

void KMarkSpacePresenter::OnOK(std::string_view spacing, bool replaceAll) {
    // Stored before parsing, so the replace-all choice sticks even when the spacing is refused.
    m_nReplaceAll = replaceAll ? 1 : 0;
    double value = 0;
    if (!ReadNumber(spacing, value)) {
        KPrompt::Message(kNotANumber);
        return;
    }
    // Example with no unit: " +5 " trims to "+5", drops the sign and stores 5 mm.
    m_dSpacing = m_unit ? m_unit->ConvertIn(value) : value;
}
