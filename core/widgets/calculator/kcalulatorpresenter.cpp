/*
 * Maps control ids to unit changes, Compute and Clear, converting between units through a table of
 * factors relative to one base unit per kind. A unit command evaluates the value text, rescales it
 * from the kind's current unit to the new one, makes that unit current and stores the result
 * formatted to six decimals.
 */
#include "core/widgets/calculator/kcalulatorpresenter.h"

#include <charconv>

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"

namespace {
struct UnitFactor {
    int kind;
    const char* name;
    double factor;  // lengths in centimetres, angles in degrees
};

// The radian is 180 / 3.1415926 degrees, the value the calculator always
// used, not the exact one.
constexpr UnitFactor kFactors[] = {
    {KCalulatorPresenter::kLength, "毫米", 0.1},   {KCalulatorPresenter::kLength, "厘米", 1.0},
    {KCalulatorPresenter::kLength, "米", 100.0},   {KCalulatorPresenter::kLength, "英尺", 30.48},
    {KCalulatorPresenter::kLength, "英寸", 2.54},  {KCalulatorPresenter::kAngle, "度", 1.0},
    {KCalulatorPresenter::kAngle, "弧度", 57.295780490442965},
};

// Linear search on kind and name together. A name not in the table gives 1.0, the base unit's
// factor.
double FactorOf(const std::string& name, int kind) {
    for (const UnitFactor& unit : kFactors) {
        if (unit.kind == kind && name == unit.name) {
            return unit.factor;
        }
    }
    return 1.0;
}

struct UnitButton {
    int id;
    const char* name;
    int kind;
};

constexpr UnitButton kButtons[] = {
    {KCalulatorPresenter::kIdMm, "毫米", KCalulatorPresenter::kLength},
    {KCalulatorPresenter::kIdCm, "厘米", KCalulatorPresenter::kLength},
    {KCalulatorPresenter::kIdM, "米", KCalulatorPresenter::kLength},
    {KCalulatorPresenter::kIdFoot, "英尺", KCalulatorPresenter::kLength},
    {KCalulatorPresenter::kIdInch, "英寸", KCalulatorPresenter::kLength},
    {KCalulatorPresenter::kIdDegree, "度", KCalulatorPresenter::kAngle},
    {KCalulatorPresenter::kIdRadian, "弧度", KCalulatorPresenter::kAngle},
};
}  // namespace

bool KCalulatorPresenter::OnCommand(int id) {
    // Unit buttons are tried before Compute and Clear. The table's name is what becomes the
    // current unit.
    for (const UnitButton& button : kButtons) {
        if (button.id == id) {
            OnUnit(button.name, button.kind);
            return true;
        }
    }
    if (id == kIdCompute) {
        OnCompute();
        return true;
    }
    if (id == kIdClear) {
        OnClear();
        return true;
    }
    return false;
}

void KCalulatorPresenter::OnUnit(const std::string& unit, int kind) {
    double value = 0;
    // Text that does not evaluate leaves both the value and the current unit untouched.
    if (!KMath::CalValue(m_value, &value)) {
        return;
    }
    std::string& current = kind == kLength ? m_lengthUnit : m_angleUnit;
    // current is a reference, so assigning the new unit below updates the presenter's own field
    // for that kind.
    value = Computer(current, unit, kind, value);
    if (kind == kLength || kind == kAngle) {
        current = unit;
    }
    m_value = FormatValue(value);
}

void KCalulatorPresenter::OnCompute() {
    double value = 0;
    if (KMath::CalValue(m_value, &value)) {
        m_value = FormatValue(value);
    }
}

double KCalulatorPresenter::Computer(const std::string& from, const std::string& to, int kind,
                                     double v) {
    if ((kind != kLength && kind != kAngle) || from == to) {
        return v;
    }
    // Both factors lead to the kind's base unit. For example, 25 from 毫米 to 厘米 is 25 × 0.1 / 1.0 =
    // 2.5, and 2 from 米 to 英寸 is 2 × 100 / 2.54, formatted as 78.740157.
    return v * FactorOf(from, kind) / FactorOf(to, kind);
}

std::string KCalulatorPresenter::FormatValue(double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    // When to_chars fails the text starts empty. 2.5 is written as 2.500000 here, before trimming.
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    KString::TrimNumberString(text);
    return text;
}
