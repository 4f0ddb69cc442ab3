#include "rules/axis/ksourceleftangle.h"

#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceLeftAngle::classRecord = {"KSourceLeftAngle", &KSourceBox::classRecord};

namespace {
constexpr char kName[] = "折线点";
}

KSourceLeftAngle::KSourceLeftAngle() {
    SetSourceName(kName);
}

KSourceLeftAngle::KSourceLeftAngle(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSourceBox(dest, source, width, height) {
    SetSourceName(kName);
}

void KSourceLeftAngle::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Arrow(dc, s.x, s.y, s.x, d.y);
    KRuleAids::Arrow(dc, s.x, d.y, d.x, d.y);
}
