/*
 * Turns the rotate dialog's checked button and angle text into the angle the OK turns by.
 */
#include "apps/traceboard/dialogs/crotatepresenter.h"

#include "platform/text/knumbertext.h"

std::optional<double> CRotatePresenter::Angle() const {
    switch (m_checked) {
    case kId45: return 45.0;
    case kId90: return 90.0;
    case kId180: return 180.0;
    default: break;
    }
    // Text that is not a number reads as 0.
    const double angle = KNumberText::ParseDouble(m_angleText);
    // Only an angle of exactly 0 is refused; negative angles pass through.
    if (angle == 0) return std::nullopt;
    return angle;
}
