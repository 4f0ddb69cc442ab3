/*
 * Holds the fabric width and layout length as whole numbers and replaces them only when both typed
 * texts pass the number check and the range test.
 */
#include "apps/draftor/dialogs/koutputsizepresenter.h"

#include <cmath>

#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"

KOutputSizePresenter::KOutputSizePresenter(double width, double length)
    : m_length(static_cast<long>(length)), m_width(static_cast<long>(width)) {}

std::string KOutputSizePresenter::GetWidthText() const {
    return std::to_string(m_width);
}

std::string KOutputSizePresenter::GetLengthText() const {
    return std::to_string(m_length);
}

bool KOutputSizePresenter::Accept(const std::string& width, const std::string& length) {
    double w = 0, l = 0;
    if (!KDialogNumber::Check(width, w) || !KDialogNumber::Check(length, l)) {
        return false;
    }
    // Fractions are dropped before the range test, so 0.5 becomes 0 and is refused. The 2e9
    // ceiling keeps the cast to long in range, and the !(w > 0) form also rejects NaN.
    w = std::trunc(w);
    l = std::trunc(l);
    if (!(w > 0) || !(l > 0) || w > 2e9 || l > 2e9) {
        KPrompt::Message(KDialogNumber::kRefusal, std::string(), KPrompt::IconEnum::Warning);
        return false;
    }
    m_width = static_cast<long>(w);
    m_length = static_cast<long>(l);
    return true;
}
