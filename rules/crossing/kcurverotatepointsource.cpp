/*
 * Turns the line from C through P about C by an amount and places the point where the turned line
 * meets a curve. The amount is data 0. Constant 0 holds a mode that says whether a length amount
 * is an arc or a chord. Create goes from the amount to the point, and CreateData goes from the
 * point back to the amount. Choice turns the data type and the mode into a list position, and all
 * four of those methods read it. PropertyChanged changes the type and the mode, then re-measures
 * the amount from the unmoved point.
 */
#include "rules/crossing/kcurverotatepointsource.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"

const KRuntimeClass KCurveRotatePointSource::classRecord = {"KCurveRotatePointSource",
                                                            &kRootObjectClass};

namespace {
constexpr char kCurveRotatePointRuleName[] = "旋转曲线交点";
constexpr char kChoiceName[] = "数据类型";
constexpr int kArcChoice = 0;
constexpr int kChordChoice = 1;
constexpr int kAngleChoice = 2;
constexpr KDataTypeEnum kModeType = static_cast<KDataTypeEnum>(1);

// List positions as the constants above name them.
const std::vector<std::string>& ArcChordAngleEntries() {
    // The order must match kArcChoice, kChordChoice and kAngleChoice, because KRuleChoice gives
    // and takes positions in this list.
    static const std::vector<std::string> entries = {"弧长", "弦长", "角度"};
    return entries;
}
}  // namespace

KCurveRotatePointSource::KCurveRotatePointSource() {
    SetSourceName(kCurveRotatePointRuleName);
}

KCurveRotatePointSource::KCurveRotatePointSource(KPoint* dest, KPolyline* curve, KPoint* c,
                                                 KPoint* p, KData* amount)
    : KSource(dest) {
    SetSourceName(kCurveRotatePointRuleName);
    AddSrc(curve);
    AddSrc(c);
    AddSrc(p);
    AddData(amount);
    KData mode(kModeType);
    // A length amount starts in arc mode. An angle amount, or a null one, gets angle mode.
    mode.SetUserValue(amount && amount->GetDataType() == kDataLength ? kArcMode : kAngleMode);
    AddConstData(mode);
    // CreateData measures the amount from dest's current position and records it, and Create then
    // places the point from that amount.
    CreateData();
    Create();
}

int KCurveRotatePointSource::IsValidate() const {
    return KRuleAids::HasShape(*this, "CPP", 1) ? 1 : 0;
}

int KCurveRotatePointSource::LengthMode() const {
    return KRuleAids::WholeConstant(*this, 0, kChordMode);
}

int KCurveRotatePointSource::Choice() const {
    const KData* amount = GetAtData(0);
    // Anything that is not a length, including a missing amount, counts as an angle.
    if (!amount || amount->GetDataType() != kDataLength) {
        return kAngleChoice;
    }
    // Any mode but kArcMode means chord, so a missing constant, which falls back to kChordMode,
    // reads as chord too.
    return LengthMode() == kArcMode ? kArcChoice : kChordChoice;
}

int KCurveRotatePointSource::Create() {
    if (!IsValidate()) {
        return 0;
    }
    const KPolyline& curve = *KRuleAids::SrcCurve(*this, 0);
    const KPoint& c = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 2);
    const double amount = KRuleAids::Value(*this, 0);
    const double r = KMath::Distance(c.x, c.y, p.x, p.y);
    double angle = 0;
    const int choice = Choice();
    if (choice == kAngleChoice) {
        // Degrees become radians, for example 90 becomes π/2.
        angle = KMath::Radian(amount);
    } else if (r == 0) {
        return 1;
    } else if (choice == kArcChoice) {
        // Arc length divided by radius, for example r = 10 and amount 5π give π/2.
        angle = amount / r;
    } else {
        // From chord = 2r·sin(θ/2). For r = 10 and chord 10, half = 0.5 and θ = 2·asin(0.5) = π/3.
        const double half = amount / (2 * r);
        // The negated test also rejects NaN. A chord longer than the diameter (|half| > 1) has no
        // angle, so the point stays.
        if (!(std::fabs(half) <= 1)) {
            return 1;
        }
        angle = 2 * std::asin(half);
    }
    double qx = 0, qy = 0, x = 0, y = 0;
    // q is P turned about C, so the line C-q is the turned line.
    KMath::Rotate(qx, qy, p.x, p.y, c.x, c.y, angle);
    // A negative result means the whole line misses the curve. dest is left as it was and 1 is
    // still returned.
    if (KMath::IntersectPoint(x, y, c.x, c.y, qx, qy, curve.m_x, curve.m_y, KMath::kWholeLine) >= 0) {
        KPoint& dest = *KRuleAids::DestPoint(*this);
        dest.x = x;
        dest.y = y;
    }
    return 1;
}

int KCurveRotatePointSource::CreateData() {
    if (!IsValidate()) {
        return 0;
    }
    const KPoint& c = *KRuleAids::SrcPoint(*this, 1);
    const KPoint& p = *KRuleAids::SrcPoint(*this, 2);
    const KPoint& dest = *KRuleAids::DestPoint(*this);
    // The turn at C from P to the point, in the radians that Create uses.
    const double turn = KMath::Angle(c.x, c.y, p.x, p.y, dest.x, dest.y);
    const double r = KMath::Distance(c.x, c.y, p.x, p.y);
    double amount = 0;
    // Inverts Create. For r = 10 and a turn of π/3 it gives an angle of 60, an arc of about 10.47
    // or a chord of 10.
    switch (Choice()) {
    case kAngleChoice: amount = KMath::Angle(turn); break;
    case kArcChoice: amount = r * turn; break;
    default: amount = 2 * r * std::sin(turn / 2); break;
    }
    KRuleAids::Record(*this, 0, amount);
    return 1;
}

void KCurveRotatePointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveRotatePointSource::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        const KPoint& c = *KRuleAids::SrcPoint(*this, 1);
        const KPoint& p = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& dest = *KRuleAids::DestPoint(*this);
        KRuleAids::Curve(dc, *KRuleAids::SrcCurve(*this, 0));
        KRuleAids::Line(dc, c, p);
        KRuleAids::Arrow(dc, c.x, c.y, dest.x, dest.y);
        dc->DrawCircle(c.x, c.y, p.x, p.y, dest.x, dest.y, KDC::kCapNone, KDC::kCapArrow);
        dc->SelectObject(previous);
    }
    Draw(dc);
}

int KCurveRotatePointSource::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    // Returns 0 when there is no group to fill.
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    // The choice row must come before the amount row, because PropertyChanged treats row 1 as the
    // choice.
    KRuleChoice::AddRow(target, kChoiceName, ArcChordAngleEntries(), Choice());
    AddFormulaRow(target, GetAtData(0));
    CloseGroup(created);
    return 1;
}

int KCurveRotatePointSource::PropertyChanged(int group, int property, int choice) {
    KProperty* row = GetEditedRow(group, property);
    KData* amount = GetAtData(0);
    if (!row || !amount) {
        return 0;
    }
    // Every row other than 1 is read as a new amount. If the formula is rejected, Selected refills
    // the rows and 0 is returned.
    if (property != 1) {
        if (!ApplyFormula(amount, row->GetValue())) {
            Selected(group);
            return 0;
        }
        return 1;
    }
    const int picked = KRuleChoice::Picked(row->GetValue(), ArcChordAngleEntries(), choice);
    // An unknown entry, or the entry already in use, changes nothing and returns 0.
    if (picked < kArcChoice || picked > kAngleChoice || picked == Choice()) {
        return 0;
    }
    // List position to mode: arc gives 1, chord gives 2, angle gives 0.
    const int mode = picked == kArcChoice ? kArcMode : (picked == kChordChoice ? kChordMode : kAngleMode);
    amount->SetDataType(picked == kAngleChoice ? kDataAngle : kDataLength);
    // A rule without the mode constant gets one before it is written.
    if (GetConstDataCount() == 0) {
        AddConstData(KData(kModeType));
    }
    GetAtConstData(0)->SetUserValue(mode);
    // The amount is re-measured from the unmoved point in its new meaning. For example, 60 degrees
    // on r = 10 becomes a chord of 10. The rows are then refreshed.
    CreateData();
    Selected(group);
    return 1;
}
