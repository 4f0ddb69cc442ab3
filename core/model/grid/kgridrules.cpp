/*
 * Stateless integer and text rules: scroll limits, scroll steps and spin-button changes.
 */
#include "core/model/grid/kgridrules.h"

#include <algorithm>

#include "core/model/base/kstring.h"
#include "platform/text/knumbertext.h"

int KGridRules::VerticalMax(int rowHeights, int clientHeight) {
    // Example: rows of 1000 in a client of 800 give 1100 - 800 = 300; rows of 700 give 770 - 800,
    // held at 0.
    return std::max(0, static_cast<int>(1.1 * rowHeights) - clientHeight);
}

int KGridRules::HorizontalMax(int columnWidths, int clientWidth) {
    return std::max(0, columnWidths - clientWidth);
}

int KGridRules::Scroll(int position, ScrollAction action, int thumb, int maximum) {
    switch (action) {
    case ScrollAction::kLineUp: position -= kLine; break;
    case ScrollAction::kLineDown: position += kLine; break;
    case ScrollAction::kPageUp: position -= kPage; break;
    case ScrollAction::kPageDown: position += kPage; break;
    case ScrollAction::kTop: position -= kTopBottom; break;
    case ScrollAction::kBottom: position += kTopBottom; break;
    case ScrollAction::kThumb: position = thumb; break;
    }
    // Example: 100 paged down with maximum 150 becomes 220, clamped to 150. max(0, maximum) keeps
    // the upper bound at least 0, as std::clamp needs.
    return std::clamp(position, 0, std::max(0, maximum));
}

std::string KGridRules::Spin(std::string_view text, int kind, int minimum, int maximum, int step) {
    const auto allowed = [&](double value) {
        // The step's sign picks the bound, and the test is strict: "5" with maximum 5 and step 1
        // stays "5", while "4" becomes "5".
        return step > 0 ? (maximum == -1 || value < maximum) : (minimum == -1 || value > minimum);
    };
    if (kind == kDecimal) {
        double value = KNumberText::ParseDouble(text);
        if (allowed(value)) value += step;
        std::string written = KNumberText::FormatFixed(value, 6);
        KString::TrimNumberString(written);
        return written;
    }
    int value = KNumberText::ParseInt(text);
    if (allowed(value)) value += step;
    return std::to_string(value);
}
