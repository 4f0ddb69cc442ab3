#include "rules/axis/ksourcexyline.h"

#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceXYLine::classRecord = {"KSourceXYLine", &KSourceBox::classRecord};

namespace {
constexpr char kName[] = "坐标点";
}

KSourceXYLine::KSourceXYLine() {
    SetSourceName(kName);
}

KSourceXYLine::KSourceXYLine(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSourceBox(dest, source, width, height) {
    SetSourceName(kName);
}

void KSourceXYLine::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Arrow(dc, s.x, s.y, d.x, d.y);
}
