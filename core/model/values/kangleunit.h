#pragma once

#include "core/model/values/klenunit.h"

// A display unit for angles; the factor is the size of one unit in degrees.
class KAngleUnit : public KLenUnit {
public:
    KAngleUnit() = default;
    KAngleUnit(uint32_t id, const std::string& name, double factor);

    // A number in this unit to degrees.
    double ConvertIn(double x) const;
    // Degrees to this unit.
    double ConvertOut(double x) const;
};
