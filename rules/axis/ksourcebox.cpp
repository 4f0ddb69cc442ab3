/*
 * Computes the far corner of a rectangle from a source point and two values, width and height.
 * Create moves the destination right by the width and towards smaller y by the height. CreateData
 * inverts that, recording both values from a placed destination, so the two formulas must stay in
 * step. DrawSelect draws the aids chosen by the virtual DrawAids, which the derived rules replace.
 */
#include "rules/axis/ksourcebox.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceBox::classRecord = {"KSourceBox", &kRootObjectClass};

namespace {
constexpr char kBoxRuleName[] = "矩形";
}

KSourceBox::KSourceBox() {
    SetSourceName(kBoxRuleName);
}

KSourceBox::KSourceBox(KPoint* dest, KPoint* source, KData* width, KData* height)
    : KSource(dest) {
    SetSourceName(kBoxRuleName);
    AddSrc(source);
    AddData(width);
    AddData(height);
    // CreateData runs last so that the values come from where the destination already stands.
    CreateData();
}

int KSourceBox::IsValidate() const {
    return KRuleAids::HasShape(*this, "P", 2) ? 1 : 0;
}

int KSourceBox::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    // Example: source (10,20) with width 5 and height 3 gives (15,17); CreateData then records
    // 15-10=5 and 20-17=3.
    dest->x = source.x + KRuleAids::Value(*this, 0);
    dest->y = source.y - KRuleAids::Value(*this, 1);
    return 1;
}

int KSourceBox::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    const KPoint& source = *KRuleAids::SrcPoint(*this, 0);
    KRuleAids::Record(*this, 0, dest.x - source.x);
    KRuleAids::Record(*this, 1, source.y - dest.y);
    return 1;
}

void KSourceBox::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceBox::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        DrawAids(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::DestPoint(*this));
        dc->SelectObject(previous);
    }
    Draw(dc);
}

void KSourceBox::DrawAids(KDC* dc, const KPoint& s, const KPoint& d) const {
    KRuleAids::Line(dc, s.x, s.y, d.x, s.y);
    KRuleAids::Line(dc, d.x, s.y, d.x, d.y);
    KRuleAids::Line(dc, s.x, s.y, s.x, d.y);
    KRuleAids::Line(dc, s.x, d.y, d.x, d.y);
}
