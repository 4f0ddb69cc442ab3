/*
 * Places D by dividing the angle at O from A to B. With three sources D lies on a circle about O.
 * Its angle is that of O-A plus the ratio times Delta, and its radius is O-A or the second value.
 * With four sources P is turned about O by a ratio of Delta or by an arc length. Only that
 * four-point, one-value form computes its amount back from D. It also offers a property row that
 * switches the amount between ratio and length. Every other form hands Selected and
 * PropertyChanged to KSource. The constructors call only Create, so D moves at once.
 */
#include "rules/rotate/ksourceanglepartpoint.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"

const KRuntimeClass KSourceAnglePartPoint::classRecord = {"KSourceAnglePartPoint",
                                                          &kRootObjectClass};

namespace {
constexpr char kAnglePartPointRuleName[] = "角等份点";
constexpr char kAmountTypeCaption[] = "数据类型";
// List positions: a ratio of the angle (plain number) or an arc length.
constexpr int kRatio = 0;
constexpr int kLength = 1;

// Built once and shared by Selected and PropertyChanged; the entry order must match kRatio and
// kLength.
const std::vector<std::string>& RatioLengthEntries() {
    static const std::vector<std::string> entries = {"比例", "长度"};
    return entries;
}

// Any value type other than number or length gives -1, which matches no entry, so PropertyChanged
// sees any valid pick as a change.
int ChoiceOf(const KData& amount) {
    switch (amount.GetDataType()) {
    case kDataNumber: return kRatio;
    case kDataLength: return kLength;
    default: return -1;
    }
}
}  // namespace

KSourceAnglePartPoint::KSourceAnglePartPoint() {
    SetSourceName(kAnglePartPointRuleName);
}

KSourceAnglePartPoint::KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b,
                                             KData* ratio)
    : KSource(dest) {
    SetSourceName(kAnglePartPointRuleName);
    AddSrc(o);
    AddSrc(a);
    AddSrc(b);
    AddData(ratio);
    Create();
}

KSourceAnglePartPoint::KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b,
                                             KData* ratio, KData* length)
    : KSource(dest) {
    SetSourceName(kAnglePartPointRuleName);
    AddSrc(o);
    AddSrc(a);
    AddSrc(b);
    AddData(ratio);
    AddData(length);
    Create();
}

KSourceAnglePartPoint::KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b,
                                             KPoint* p, KData* amount)
    : KSource(dest) {
    SetSourceName(kAnglePartPointRuleName);
    AddSrc(o);
    AddSrc(a);
    AddSrc(b);
    AddSrc(p);
    AddData(amount);
    Create();
}

int KSourceAnglePartPoint::IsValidate() const {
    const int values = GetDataCount();
    // The value count passed is the rule's own, so only the point pattern is checked here; Create
    // narrows the forms further.
    return KRuleAids::HasShape(*this, "PPP", values) || KRuleAids::HasShape(*this, "PPPP", values)
               ? 1
               : 0;
}

bool KSourceAnglePartPoint::TurnsP() const {
    return GetSrcCount() == 4 && GetDataCount() == 1;
}

double KSourceAnglePartPoint::Delta() const {
    const KPoint& o = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 2);
    // If Angle gives 0 for A and 3pi/2 for B, the raw 3pi/2 becomes -pi/2, the short way round.
    // Exactly pi is kept and -pi turns into pi.
    double delta = KMath::Angle(o.x, o.y, b.x, b.y) - KMath::Angle(o.x, o.y, a.x, a.y);
    if (delta > kPi) {
        delta -= kTwoPi;
    } else if (delta < -kPi) {
        delta += kTwoPi;
    }
    return delta;
}

int KSourceAnglePartPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    // Four sources with two values pass IsValidate but fit neither form, so Create returns 0 and D
    // stays.
    const bool circleForm = GetSrcCount() == 3 && (GetDataCount() == 1 || GetDataCount() == 2);
    if (!circleForm && !TurnsP()) {
        return 0;
    }
    const KPoint& o = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 1);
    KPoint* dest = KRuleAids::DestPoint(*this);
    const double delta = Delta();
    // Value 0 is the ratio in the circle form and the amount in the four-point form.
    const double amount = KRuleAids::Value(*this, 0);
    if (circleForm) {
        // Example: A at angle 0, Delta pi/2 and ratio 0.5 give angle pi/4.
        const double angle = KMath::Angle(o.x, o.y, a.x, a.y) + amount * delta;
        const double distance = GetDataCount() == 2 ? KRuleAids::Value(*this, 1)
                                                    : KMath::Distance(o.x, o.y, a.x, a.y);
        dest->x = o.x + distance * std::cos(angle);
        // The sine is subtracted, so a growing angle goes to smaller y.
        dest->y = o.y - distance * std::sin(angle);
        return 1;
    }
    const KPoint& p = *KRuleAids::SrcPoint(*this, 3);
    double turn = amount * delta;
    if (GetAtData(0)->GetDataType() == kDataLength) {
        // The arc length on P's circle, in the sense of the angle (counter-
        // clockwise as displayed when the arms coincide).
        const double r = KMath::Distance(o.x, o.y, p.x, p.y);
        // Example: r 10 and length 5 give a turn of 0.5 with Delta's sign. The magnitude of the
        // length is used, so a negative length still turns with the angle. P on O gives no turn.
        turn = r == 0 ? 0 : std::copysign(std::fabs(amount / r), delta);
    }
    KMath::Rotate(dest->x, dest->y, p.x, p.y, o.x, o.y, turn);
    return 1;
}

int KSourceAnglePartPoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    if (!TurnsP()) {
        // The other forms keep their values as they are and still report success.
        return 1;
    }
    const KPoint& o = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 2);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 3);
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // The signed angle through which P was turned about O to reach D.
    const double turned = KMath::Angle(o.x, o.y, p.x, p.y, dest.x, dest.y);
    KData& amount = *GetAtData(0);
    double value = 0;
    if (amount.GetDataType() == kDataLength) {
        // Radius times angle, so the recorded arc length carries the sign of the turn.
        value = KMath::Distance(o.x, o.y, p.x, p.y) * turned;
    } else {
        const double whole = KMath::Angle(o.x, o.y, a.x, a.y, b.x, b.y);
        // Example: a whole angle of pi/2 and a turn of pi/4 record 0.5. The ratio is stored
        // unsigned, and arms that coincide record 0.
        value = whole == 0 ? 0 : std::fabs(turned / whole);
    }
    // A formula gives way to the plain number.
    amount.SetData("");
    KRuleAids::Record(*this, 0, value);
    return 1;
}

void KSourceAnglePartPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceAnglePartPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& o = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, o, *KRuleAids::SrcPoint(*this, 1));
        KRuleAids::Line(dc, o, *KRuleAids::SrcPoint(*this, 2));
        KRuleAids::Arrow(dc, o.x, o.y, dest.x, dest.y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}

int KSourceAnglePartPoint::Selected(int group) {
    if (!IsValidate() || !TurnsP()) {
        return KSource::Selected(group);
    }
    std::unique_ptr<KPropertyGroup> created;
    // created holds any group OpenGroup makes for this call and is handed to CloseGroup after the
    // rows are added.
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    // PropertyChanged reads property 1 as this choice and every other property as the formula row
    // added next.
    KRuleChoice::AddRow(target, kAmountTypeCaption, RatioLengthEntries(), ChoiceOf(*GetAtData(0)));
    AddFormulaRow(target, GetAtData(0));
    CloseGroup(created);
    return 1;
}

int KSourceAnglePartPoint::PropertyChanged(int group, int property, int choice) {
    if (!IsValidate() || !TurnsP()) {
        return KSource::PropertyChanged(group, property, choice);
    }
    KProperty* row = GetEditedRow(group, property);
    if (!row) {
        return 0;
    }
    KData& amount = *GetAtData(0);
    if (property == 1) {
        const int picked = KRuleChoice::Picked(row->GetValue(), RatioLengthEntries(), choice);
        // Picking the current type, or a position outside the list, changes nothing and returns 0.
        if (picked == ChoiceOf(amount) || (picked != kRatio && picked != kLength)) {
            return 0;
        }
        // CreateData then measures the amount again from D in the new kind, so D keeps its place;
        // Selected rebuilds the rows.
        amount.SetDataType(picked == kRatio ? kDataNumber : kDataLength);
        CreateData();
        Selected(group);
        return 1;
    }
    // A formula that is not applied returns 0 after the rows are rebuilt from the unchanged
    // amount.
    if (!ApplyFormula(&amount, row->GetValue())) {
        Selected(group);
        return 0;
    }
    return 1;
}
