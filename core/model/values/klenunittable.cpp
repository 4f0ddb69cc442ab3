/*
 * The table starts from one shared static list of five built-in units, and index 1 (the
 * centimetre, factor 1.0) is its default current unit.
 */
#include "core/model/values/klenunittable.h"

namespace {

const std::vector<KLenUnit>* BuiltInLengths() {
    static const std::vector<KLenUnit> units = {
        KLenUnit(1, "毫米", 0.1),
        KLenUnit(2, "厘米", 1.0),
        KLenUnit(3, "米", 100.0),
        KLenUnit(4, "英寸", 2.54),
        KLenUnit(5, "英尺", 30.48),
    };
    return &units;
}

constexpr int kCentimetreIndex = 1;

}  // namespace

KLenUnitTable::KLenUnitTable() : KUnitList<KLenUnit>(BuiltInLengths(), kCentimetreIndex) {}
