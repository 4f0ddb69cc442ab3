#include "rules/axis/ksourcexline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceXLine::classRecord = {"KSourceXLine", &kRootObjectClass};

namespace {
constexpr char kName[] = "x方向点";
}

KSourceXLine::KSourceXLine() {
    SetSourceName(kName);
}

KSourceXLine::KSourceXLine(KPoint* dest, KPoint* source, KData* offset) : KSource(dest) {
    SetSourceName(kName);
    AddSrc(source);
    AddData(offset);
    CreateData();
}

int KSourceXLine::IsValidate() const {
    return KRuleAids::HasShape(*this, "P", 1) ? 1 : 0;
}

int KSourceXLine::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    const double offset = KRuleAids::Value(*this, 0);
    dest->x = source.x + offset;
    dest->y = source.y;
    return 1;
}

int KSourceXLine::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    KRuleAids::Record(*this, 0, dest.x - source.x);
    return 1;
}

void KSourceXLine::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceXLine::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, source.x, source.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
