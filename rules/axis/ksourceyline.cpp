#include "rules/axis/ksourceyline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceYLine::classRecord = {"KSourceYLine", &kRootObjectClass};

namespace {
constexpr char kName[] = "y方向点";
}

KSourceYLine::KSourceYLine() {
    SetSourceName(kName);
}

KSourceYLine::KSourceYLine(KPoint* dest, KPoint* source, KData* offset) : KSource(dest) {
    SetSourceName(kName);
    AddSrc(source);
    AddData(offset);
    CreateData();
}

int KSourceYLine::IsValidate() const {
    return KRuleAids::HasShape(*this, "P", 1) ? 1 : 0;
}

int KSourceYLine::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    const double offset = KRuleAids::Value(*this, 0);
    dest->x = source.x;
    dest->y = source.y - offset;
    return 1;
}

int KSourceYLine::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    KRuleAids::Record(*this, 0, source.y - dest.y);
    return 1;
}

void KSourceYLine::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceYLine::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, source.x, source.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
