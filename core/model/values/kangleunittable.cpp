#include "core/model/values/kangleunittable.h"

namespace {

// The radian factor is the stored 57.29578, not 180/pi: values on file and
// the conversions users see depend on it. Both built-ins carry enum id 1.
const std::vector<KAngleUnit>* BuiltInAngles() {
    static const std::vector<KAngleUnit> units = {
        KAngleUnit(1, "度", 1.0),
        KAngleUnit(1, "弧度", 57.29578),
    };
    return &units;
}

constexpr int kDegreeIndex = 0;

}  // namespace

KAngleUnitTable::KAngleUnitTable() : KUnitList<KAngleUnit>(BuiltInAngles(), kDegreeIndex) {}
