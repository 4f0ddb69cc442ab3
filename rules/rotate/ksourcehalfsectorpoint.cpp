/*
 * Places a half sector spread point through KSectorSpread. Create calls Place with half the
 * constant factor. CreateData calls Record, which rewrites the spread of W's end from D without
 * that factor. The constructor stores k as the constant and calls Create, so D moves at once.
 */
#include "rules/rotate/ksourcehalfsectorpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/rotate/ksectorspread.h"

const KRuntimeClass KSourceHalfSectorPoint::classRecord = {"KSourceHalfSectorPoint",
                                                           &kRootObjectClass};

namespace {
constexpr char kHalfSectorPointRuleName[] = "扇面展开点";
}

KSourceHalfSectorPoint::KSourceHalfSectorPoint() {
    SetSourceName(kHalfSectorPointRuleName);
}

KSourceHalfSectorPoint::KSourceHalfSectorPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* w,
                                               KData* spreadA, KData* spreadB, int k)
    : KSource(dest) {
    SetSourceName(kHalfSectorPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(w);
    AddData(spreadA);
    AddData(spreadB);
    KData factor(kDataGeneric);
    factor.SetValue(k);
    AddConstData(factor);
    Create();
}

int KSourceHalfSectorPoint::IsValidate() const {
    // The factor constant must be present, as well as the shape KSectorSpread checks.
    return KSectorSpread::IsValid(*this) && GetConstDataCount() == 1 ? 1 : 0;
}

int KSourceHalfSectorPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    // Example: k = 1 with spreads 4 and 6 opens the fan by 2 and 3; k = -1 opens it by -2 and -3.
    return KSectorSpread::Place(*this, GetAtConstData(0)->GetValue() * 0.5) ? 1 : 0;
}

int KSourceHalfSectorPoint::CreateData() {
    // Fails with 0 when the rule is invalid or Record refuses it.
    return IsValidate() && KSectorSpread::Record(*this) ? 1 : 0;
}

void KSourceHalfSectorPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceHalfSectorPoint::DrawSelect(KDC* dc) const {
    KSectorSpread::DrawAids(*this, dc);
    Draw(dc);
}
