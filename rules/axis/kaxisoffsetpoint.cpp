/*
 * A rule that puts its destination point at an offset from one source point, with the offset held
 * in its single data value. Create places the destination from the source and data value 0.
 * CreateData goes the other way and records the destination's offset from the source. DrawSelect
 * shows the relation as an arrow from source to destination.
 */
#include "rules/axis/kaxisoffsetpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

KAxisOffsetPoint::KAxisOffsetPoint(const char* name) {
    SetSourceName(name);
}

KAxisOffsetPoint::KAxisOffsetPoint(const char* name, KPoint* dest, KPoint* source, KData* offset)
    : KSource(dest) {
    SetSourceName(name);
    AddSrc(source);
    AddData(offset);
}

// Create and CreateData both check this first and return 0 when it fails.
int KAxisOffsetPoint::IsValidate() const {
    return KRuleAids::HasShape(*this, "P", 1) ? 1 : 0;
}

int KAxisOffsetPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    Place(*KRuleAids::DestPoint(*this), *KRuleAids::SrcPoint(*this, 0),
          KRuleAids::Value(*this, 0));
    return 1;
}

int KAxisOffsetPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    KRuleAids::Record(*this, 0,
                      OffsetOf(*KRuleAids::DestPoint(*this), *KRuleAids::SrcPoint(*this, 0)));
    return 1;
}

void KAxisOffsetPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KAxisOffsetPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Arrow(dc, source.x, source.y, dest.x, dest.y);
        // The earlier pen is put back before Draw, so the arrow's pen does not carry over into it.
        dc->SelectObject(previous);
    }
    Draw(dc);
}
