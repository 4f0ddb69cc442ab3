#include "core/model/values/klenunit.h"

namespace {
// Millimetres in one centimetre; the order of the operations below is kept
// so that results match stored values to the last bit.
constexpr double kMillimetresPerCentimetre = 10.0;
constexpr double kCentimetresPerMillimetre = 0.1;
}  // namespace

KLenUnit::KLenUnit(uint32_t id, const std::string& name, double factor)
    : m_enumID(id), m_name(name), m_factor(factor) {}

double KLenUnit::ConvertIn(double x) const {
    return x * m_factor * kMillimetresPerCentimetre;
}

double KLenUnit::ConvertOut(double x) const {
    return x * kCentimetresPerMillimetre / m_factor;
}
