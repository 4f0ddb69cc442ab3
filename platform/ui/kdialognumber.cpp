/*
 * Accepts a dialog text only when, after trimming blanks and one plus sign, from_chars uses up all
 * of it. The Check variants add the refusal prompt, and TakeInOrder runs Check on each edit in
 * turn.
 */
#include "platform/ui/kdialognumber.h"

#include <charconv>
#include <cmath>

#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

bool KDialogNumber::Read(std::string_view text, double& value) {
    std::string_view trimmed = KNumberText::Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+') {
        trimmed.remove_prefix(1);  // from_chars takes no leading plus
    }
    if (trimmed.empty()) {
        return false;
    }
    double read = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), read);
    // Text after the number, as in 12abc, leaves ptr short of the end and is refused; inf and nan
    // are read but fail isfinite.
    if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size() || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

bool KDialogNumber::Check(std::string_view text, double& value) {
    if (Read(text, value)) {
        return true;
    }
    KPrompt::Message(kRefusal, std::string(), KPrompt::IconEnum::Warning);
    return false;
}

bool KDialogNumber::ReadWhole(std::string_view text, int32_t& value) {
    std::string_view trimmed = KNumberText::Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    if (trimmed.empty()) return false;
    int32_t read = 0;
    // With an int32 target, from_chars reports out of range for 3000000000, so that text is
    // refused rather than clamped.
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), read);
    if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size()) return false;
    value = read;
    return true;
}

bool KDialogNumber::CheckWhole(std::string_view text, int32_t& value) {
    if (ReadWhole(text, value)) return true;
    KPrompt::Message(kRefusal, std::string(), KPrompt::IconEnum::Warning);
    return false;
}

bool KDialogNumber::TakeInOrder(std::initializer_list<Exchange> edits) {
    for (const Exchange& edit : edits) {
        double value = 0;
        if (!Check(edit.typed, value)) return false;
        // The field gets the typed text itself, blanks included, not the value read. Fields before
        // a refused edit have already been assigned.
        edit.field->assign(edit.typed);
    }
    return true;
}
