/*
 * Converts angle numbers between a display unit and degrees: ConvertIn multiplies by GetCoeff and
 * ConvertOut divides by it.
 */
#include "core/model/values/kangleunit.h"

KAngleUnit::KAngleUnit(uint32_t id, const std::string& name, double factor)
    : KLenUnit(id, name, factor) {}

double KAngleUnit::ConvertIn(double x) const {
    return x * GetCoeff();
}

double KAngleUnit::ConvertOut(double x) const {
    return x / GetCoeff();
}
