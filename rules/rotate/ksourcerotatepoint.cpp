/*
 * Turns a point about C by an amount that KTurnAmount converts to an angle theta, using the radius
 * C-P. With C and P the turned point is P. With C, P and Q it is Q. With C, P, A and B, P is
 * turned and D is the crossing of C and the turned P with A-B. A mode constant, arc or angle, is
 * set from the amount's type at construction. Create goes from the amount to D, and CreateData
 * goes from D back to the amount. Selected and PropertyChanged let the amount kind be switched.
 */
#include "rules/rotate/ksourcerotatepoint.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"
#include "rules/rotate/kturnamount.h"

const KRuntimeClass KSourceRotatePoint::classRecord = {"KSourceRotatePoint", &kRootObjectClass};

namespace {
constexpr char kRotatePointRuleName[] = "旋转点";
constexpr char kCrossingName[] = "旋转交点";

// A null amount, or any type other than length, gives angle mode.
KData ModeFor(const KData* amount) {
    KData mode(kDataGeneric);
    mode.SetValue(amount && amount->GetDataType() == kDataLength ? KTurnAmount::kArcMode
                                                                  : KTurnAmount::kAngleMode);
    return mode;
}
}  // namespace

KSourceRotatePoint::KSourceRotatePoint() {
    SetSourceName(kRotatePointRuleName);
}

KSourceRotatePoint::KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KData* amount)
    : KSource(dest) {
    SetSourceName(kRotatePointRuleName);
    AddSrc(c);
    AddSrc(p);
    AddData(amount);
    AddConstData(ModeFor(amount));
    // CreateData runs first, so the amount is measured from where D stands and Create then leaves
    // D there. The three-point constructor calls only Create, so there D is moved by the given
    // amount.
    CreateData();
    Create();
}

KSourceRotatePoint::KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KPoint* q,
                                       KData* amount)
    : KSource(dest) {
    SetSourceName(kRotatePointRuleName);
    AddSrc(c);
    AddSrc(p);
    AddSrc(q);
    AddData(amount);
    AddConstData(ModeFor(amount));
    Create();
}

KSourceRotatePoint::KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KPoint* a, KPoint* b,
                                       KData* amount)
    : KSource(dest) {
    SetSourceName(kCrossingName);
    AddSrc(c);
    AddSrc(p);
    AddSrc(a);
    AddSrc(b);
    AddData(amount);
    AddConstData(ModeFor(amount));
    CreateData();
    Create();
}

int KSourceRotatePoint::IsValidate() const {
    const bool lists = KRuleAids::HasShape(*this, "PP", 1) || KRuleAids::HasShape(*this, "PPP", 1) ||
                       KRuleAids::HasShape(*this, "PPPP", 1);
    // The mode constant must exist, because Mode reads it.
    return lists && GetConstDataCount() == 1 ? 1 : 0;
}

double KSourceRotatePoint::Mode() const {
    return GetAtConstData(0)->GetUserValue();
}

const KPoint& KSourceRotatePoint::Turned() const {
    // Source 2, Q, only with three sources. With two or four sources it is P.
    return *KRuleAids::SrcPoint(*this, GetSrcCount() == 3 ? 2 : 1);
}

int KSourceRotatePoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& c = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    // The radius is always C-P, also when Q is the point turned.
    const double r = KMath::Distance(c.x, c.y, p.x, p.y);
    double theta = 0;
    // When the amount cannot be turned into an angle, 0 is returned and D keeps its place.
    if (!KTurnAmount::Theta(*GetAtData(0), Mode(), r, theta)) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& turned = Turned();
    if (GetSrcCount() < 4) {
        KMath::Rotate(dest->x, dest->y, turned.x, turned.y, c.x, c.y, theta);
        return 1;
    }
    double rx = 0;
    double ry = 0;
    // In the crossing form P is turned into rx, ry, not into D; D comes only from the crossing.
    KMath::Rotate(rx, ry, p.x, p.y, c.x, c.y, theta);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 2);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 3);
    // Returns 0 when IntersectPoint reports no crossing.
    return KMath::IntersectPoint(dest->x, dest->y, c.x, c.y, rx, ry, a.x, a.y, b.x, b.y) != 0
               ? 1
               : 0;
}

int KSourceRotatePoint::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& c = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& turned = Turned();
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // In the crossing form Turned is P, so phi is the angle from C-P to C-D, the direction of the
    // turned line.
    const double phi = KMath::Angle(c.x, c.y, turned.x, turned.y, dest.x, dest.y);
    const double r = KMath::Distance(c.x, c.y, p.x, p.y);
    KRuleAids::Record(*this, 0, KTurnAmount::FromTheta(*GetAtData(0), Mode(), r, phi));
    return 1;
}

void KSourceRotatePoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceRotatePoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& c = *KRuleAids::SrcPoint(*this, 0);
        const KPoint& turned = Turned();
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Line(dc, c, turned);
        KRuleAids::Line(dc, c, dest);
        dc->DrawCircle(c.x, c.y, turned.x, turned.y, dest.x, dest.y, 0, 0);
        if (GetSrcCount() == 4) {
            // The crossing form also shows the line A-B.
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 2), *KRuleAids::SrcPoint(*this, 3));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}

int KSourceRotatePoint::Selected(int group) {
    if (!IsValidate()) {
        return KSource::Selected(group);
    }
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    KTurnAmount::AddChoiceRow(target, *GetAtData(0), Mode());
    AddFormulaRow(target, GetAtData(0));
    CloseGroup(created);
    return 1;
}

int KSourceRotatePoint::PropertyChanged(int group, int property, int choice) {
    if (!IsValidate()) {
        return KSource::PropertyChanged(group, property, choice);
    }
    KProperty* row = GetEditedRow(group, property);
    if (!row) {
        return 0;
    }
    KData& amount = *GetAtData(0);
    if (property == 1) {
        const int picked = KRuleChoice::Picked(row->GetValue(), KTurnAmount::Entries(), choice);
        // Picking the current kind, or a pick that Apply refuses for the amount and the mode
        // constant, returns 0.
        if (picked == KTurnAmount::Choice(amount, Mode()) ||
            !KTurnAmount::Apply(amount, *GetAtConstData(0), picked)) {
            return 0;
        }
        // The amount is measured again from D in the new kind, so D keeps its place; Selected
        // rebuilds the rows.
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
