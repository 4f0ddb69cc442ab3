/*
 * Draws the box corner's aids as two arrows: first horizontally from the source to the
 * destination's x, then vertically to the destination. Placement and value recording are inherited
 * from KSourceBox.
 */
#include "rules/axis/ksourcerightangle.h"

#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceRightAngle::classRecord = {"KSourceRightAngle", &KSourceBox::classRecord};

namespace {
constexpr char kRightAngleRuleName[] = "折线点";
}

KSourceRightAngle::KSourceRightAngle() {
    SetSourceName(kRightAngleRuleName);
}

KSourceRightAngle::KSourceRightAngle(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSourceBox(dest, source, width, height) {
    SetSourceName(kRightAngleRuleName);
}

void KSourceRightAngle::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Arrow(dc, s.x, s.y, d.x, s.y);
    KRuleAids::Arrow(dc, d.x, s.y, d.x, d.y);
}
