/*
 * Shows the box corner with a single arrow from the source straight to the destination instead of
 * rectangle sides. Width, height and the placement formulas come unchanged from KSourceBox.
 */
#include "rules/axis/ksourcexyline.h"

#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceXYLine::classRecord = {"KSourceXYLine", &KSourceBox::classRecord};

namespace {
constexpr char kXYLineRuleName[] = "坐标点";
}

KSourceXYLine::KSourceXYLine() {
    SetSourceName(kXYLineRuleName);
}

KSourceXYLine::KSourceXYLine(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSourceBox(dest, source, width, height) {
    SetSourceName(kXYLineRuleName);
}

void KSourceXYLine::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Arrow(dc, s.x, s.y, d.x, d.y);
}
