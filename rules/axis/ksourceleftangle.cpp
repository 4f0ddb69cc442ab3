/*
 * Draws the box corner's aids as two arrows: first vertically from the source to the destination's
 * height, then horizontally to the destination. Placement and value recording come unchanged from
 * KSourceBox.
 */
#include "rules/axis/ksourceleftangle.h"

#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceLeftAngle::classRecord = {"KSourceLeftAngle", &KSourceBox::classRecord};

namespace {
constexpr char kLeftAngleRuleName[] = "折线点";
}

KSourceLeftAngle::KSourceLeftAngle() {
    SetSourceName(kLeftAngleRuleName);
}

KSourceLeftAngle::KSourceLeftAngle(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSourceBox(dest, source, width, height) {
    SetSourceName(kLeftAngleRuleName);
}

void KSourceLeftAngle::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Arrow(dc, s.x, s.y, s.x, d.y);
    KRuleAids::Arrow(dc, s.x, d.y, d.x, d.y);
}
