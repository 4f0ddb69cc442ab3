/*
 * Joins the chosen mode's fields into an expression, with the yard factor given in the display
 * unit, and evaluates it through KMath::CalValue into m_strResult.
 */
#include "apps/layplan/dialogs/kunitconvertpresenter.h"

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/klenunit.h"
#include "platform/text/knumbertext.h"

namespace {

// "%f" without trailing zeros.
std::string Trimmed(double value) {
    std::string text = KNumberText::FormatFixed(value, 6);
    KString::TrimNumberString(text);
    return text;
}

// The expression's value; 0 when it cannot be computed.
std::string Evaluate(const std::string& expression) {
    double value = 0;
    // A failed evaluation shows 0 instead of the previous result.
    if (!KMath::CalValue(expression, &value)) value = 0;
    return Trimmed(value);
}

}  // namespace

std::string KUnitConvertPresenter::YardFactor() const {
    // Without a unit the factor is kYardMm itself: 914.4 formats to "914.400000" and trims to
    // "914.4".
    return Trimmed(m_unit ? m_unit->ConvertOut(kYardMm) : kYardMm);
}

void KUnitConvertPresenter::Compute() {
    switch (m_nMode) {
    // Example with no unit: length "1828.8" gives "1828.8/914.4", which evaluates to "2".
    case kIdToYards: m_strExpression = m_strLength + "/" + YardFactor(); break;
    case kIdFromYards: m_strExpression = m_strYards + "*" + YardFactor(); break;
    case kIdKnit:
        m_strExpression =
            m_strKnitLength + "*" + m_strKnitWidth + "*" + m_strKnitWeight + "*" + m_strKnitLoss;
        break;
    case kIdDown: m_strExpression = m_strDownLength + "*" + m_strDownWidth; break;
    // An unknown mode keeps the last expression, which is evaluated again.
    default: break;
    }
    EvaluateTyped();
}

void KUnitConvertPresenter::EvaluateTyped() {
    m_strUnitLabel.clear();
    m_strResult = Evaluate(m_strExpression);
}
