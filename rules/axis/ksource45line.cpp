#include "rules/axis/ksource45line.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSource45Line::classRecord = {"KSource45Line", &kRootObjectClass};

namespace {
constexpr char kName[] = "45度点";
}

KSource45Line::KSource45Line() {
    SetSourceName(kName);
}

KSource45Line::KSource45Line(KPoint* dest, KPoint* source, KData* distance) : KSource(dest) {
    SetSourceName(kName);
    AddSrc(source);
    AddData(distance);
    KData angle(kDataAngle);
    if (dest && source) {
        angle.SetValue(QuadrantAngle(*source, *dest));
    }
    AddConstData(angle);
    CreateData();
}

double KSource45Line::QuadrantAngle(const KPoint& source, const KPoint& dest) {
    const bool right = dest.x >= source.x;
    if (dest.y > source.y) {
        return right ? 315 : 225;
    }
    return right ? 45 : 135;
}

int KSource45Line::IsValidate() const {
    return KRuleAids::HasShape(*this, "P", 1) && GetConstDataCount() == 1 ? 1 : 0;
}

int KSource45Line::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    const double distance = KRuleAids::Value(*this, 0);
    const double angle = KMath::Radian(GetAtConstData(0)->GetValue());
    dest->x = source.x + distance * std::cos(angle);
    dest->y = source.y - distance * std::sin(angle);
    return 1;
}

int KSource45Line::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    KRuleAids::Record(*this, 0, KMath::Distance(source.x, source.y, dest.x, dest.y));
    return 1;
}

void KSource45Line::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSource45Line::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, source.x, source.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
