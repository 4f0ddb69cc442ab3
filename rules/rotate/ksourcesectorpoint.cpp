/*
 * Places the spread end of a seam by handing each step to KSectorSpread: the constructor records
 * A, B and W as sources and the two spreads as values, then places D at once, and the check, the
 * placing, the recording after a drag and the helper lines all go to that helper with this rule.
 */
#include "rules/rotate/ksourcesectorpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/rotate/ksectorspread.h"

const KRuntimeClass KSourceSectorPoint::classRecord = {"KSourceSectorPoint", &kRootObjectClass};

namespace {
constexpr char kSectorPointRuleName[] = "扇面展开点";
}

KSourceSectorPoint::KSourceSectorPoint() {
    SetSourceName(kSectorPointRuleName);
}

KSourceSectorPoint::KSourceSectorPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* w,
                                       KData* spreadA, KData* spreadB)
    : KSource(dest) {
    SetSourceName(kSectorPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(w);
    AddData(spreadA);
    AddData(spreadB);
    // Create runs only after every source and value is added, since placing reads all five.
    Create();
}

int KSourceSectorPoint::IsValidate() const {
    return KSectorSpread::IsValid(*this) ? 1 : 0;
}

int KSourceSectorPoint::Create() {
    // The helper's yes or no becomes the 1 or 0 the rule interface returns.
    return KSectorSpread::Place(*this, 1.0) ? 1 : 0;
}

int KSourceSectorPoint::CreateData() {
    return KSectorSpread::Record(*this) ? 1 : 0;
}

void KSourceSectorPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceSectorPoint::DrawSelect(KDC* dc) const {
    KSectorSpread::DrawAids(*this, dc);
    // The aids go first and the point is drawn after them.
    Draw(dc);
}
