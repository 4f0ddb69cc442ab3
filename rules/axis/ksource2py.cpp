/*
 * Mirrors the union point: x comes from the first source and y from the second. Only Create
 * differs; validation, drawing and the constructor's list filling all come from KSource2Px.
 */
#include "rules/axis/ksource2py.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSource2Py::classRecord = {"KSource2Py", &KSource2Px::classRecord};

KSource2Py::KSource2Py() = default;

KSource2Py::KSource2Py(KPoint* dest, KPoint* first, KPoint* second)
    : KSource2Px(dest, first, second) {}

int KSource2Py::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    dest->x = KRuleAids::SrcPoint(*this, 0)->x;
    dest->y = KRuleAids::SrcPoint(*this, 1)->y;
    return 1;
}
