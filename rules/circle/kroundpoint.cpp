/*
 * Computes control points of round shapes about a centre in three forms, told apart only by the
 * counts of source points, values and constants. FormOf reads those counts. Create places the
 * destination for the matched form. CreateData turns an axis-form destination back into the value
 * a by dividing its offset by the factor. The subclass's axisConstants, 1 or 2, decides both when
 * the axis form matches and whether constant 1 is read as the factor.
 */
#include "rules/circle/kroundpoint.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"

namespace {
// The point mark of the round shapes' control points.
constexpr int kRoundMark = 5;
// The direction is a type 1 constant, angles and factors type 2.
constexpr KDataTypeEnum kDirectionType = static_cast<KDataTypeEnum>(1);

enum class Form { None, Axis, Turned, Oval };

// Axis is tested first because it alone carries a value. The turned and oval forms need exactly
// one constant, the angle, and no values. Any other combination is None.
Form FormOf(const KSource& rule, int axisConstants) {
    const int constants = rule.GetConstDataCount();
    if (KRuleAids::HasShape(rule, "P", 1) && constants == axisConstants) {
        return Form::Axis;
    }
    if (constants != 1) {
        return Form::None;
    }
    if (KRuleAids::HasShape(rule, "PP", 0)) {
        return Form::Turned;
    }
    return KRuleAids::HasShape(rule, "PPP", 0) ? Form::Oval : Form::None;
}

// The factor of the axis offset: 1 for a circle, k for a ruffle.
double Factor(const KSource& rule, int axisConstants) {
    return axisConstants == 2 ? rule.GetAtConstData(1)->GetValue() : 1.0;
}
}

KRoundPoint::KRoundPoint(const char* name, int axisConstants) : m_axisConstants(axisConstants) {
    SetSourceName(name);
}

KRoundPoint::KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* c, KData* a,
                         int d)
    : KSource(dest), m_axisConstants(axisConstants) {
    SetSourceName(name);
    AddSrc(c);
    AddData(a);
    // The direction goes in as the first constant; a ruffle appends k after it, which is where
    // Factor reads it.
    AddConstData(Constant(kDirectionType, d));
}

KRoundPoint::KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* p, KPoint* c,
                         double angle)
    : KSource(dest), m_axisConstants(axisConstants) {
    SetSourceName(name);
    AddSrc(p);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

KRoundPoint::KRoundPoint(const char* name, int axisConstants, KPoint* dest, KPoint* p0, KPoint* p1,
                         KPoint* c, double angle)
    : KSource(dest), m_axisConstants(axisConstants) {
    SetSourceName(name);
    AddSrc(p0);
    AddSrc(p1);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

KData KRoundPoint::Constant(KDataTypeEnum type, double value) {
    KData constant(type);
    constant.InitValue(value, 1);
    return constant;
}

int KRoundPoint::Create() {
    KSource& rule = *this;
    const int axisConstants = m_axisConstants;
    const Form form = FormOf(rule, axisConstants);
    if (form == Form::None) {
        return 1;
    }
    KPoint& dest = *KRuleAids::DestPoint(rule);
    if (form == Form::Axis) {
        const KPoint& c = *KRuleAids::SrcPoint(rule, 0);
        const double r = KRuleAids::Value(rule, 0) * Factor(rule, axisConstants);
        // Any direction other than 0 to 3 reaches the default case and leaves the destination
        // unmoved. Example: c (10,10), a 4, k 1.5 and d 3 give r = 6 and dest (10,16).
        switch (KRuleAids::WholeConstant(rule, 0, -1)) {
        case 0: dest.x = c.x - r, dest.y = c.y; break;
        case 1: dest.x = c.x + r, dest.y = c.y; break;
        case 2: dest.x = c.x, dest.y = c.y - r; break;
        case 3: dest.x = c.x, dest.y = c.y + r; break;
        default: break;
        }
        return 1;
    }
    const double angle = rule.GetAtConstData(0)->GetValue();
    if (form == Form::Turned) {
        const KPoint& p = *KRuleAids::SrcPoint(rule, 0);
        const KPoint& c = *KRuleAids::SrcPoint(rule, 1);
        KMath::Rotate(dest.x, dest.y, p.x, p.y, c.x, c.y, angle);
        return 1;
    }
    const KPoint& p0 = *KRuleAids::SrcPoint(rule, 0);
    const KPoint& p1 = *KRuleAids::SrcPoint(rule, 1);
    const KPoint& c = *KRuleAids::SrcPoint(rule, 2);
    const double d1 = KMath::Distance(p0.x, p0.y, c.x, c.y);
    const double d2 = KMath::Distance(p1.x, p1.y, c.x, c.y);
    // Each quarter runs from the half-axis d1 at its start to d2 at its end.
    const bool evenQuarter =
        (0 <= angle && angle < kHalfPi) || (kPi <= angle && angle < kThreeHalfPi);
    const bool oddQuarter =
        (kHalfPi <= angle && angle < kPi) || (kThreeHalfPi <= angle && angle < kTwoPi);
    // Example: c (0,0), d1 4, d2 2 and angle 0 give (4,0). Angle pi/2 falls in the odd quarter and
    // gives about (0,-4). Angles below 0, or at or beyond kTwoPi, match neither quarter and leave
    // the destination unmoved.
    if (evenQuarter) {
        dest.x = c.x + d1 * std::cos(angle);
        dest.y = c.y - d2 * std::sin(angle);
    } else if (oddQuarter) {
        dest.x = c.x + d2 * std::cos(angle);
        dest.y = c.y - d1 * std::sin(angle);
    }
    return 1;
}

int KRoundPoint::CreateData() {
    const KSource& rule = *this;
    const int axisConstants = m_axisConstants;
    if (FormOf(rule, axisConstants) != Form::Axis) {
        return 1;
    }
    const double factor = Factor(rule, axisConstants);
    // No factor turns an offset back into a value.
    if (factor == 0 || !std::isfinite(factor)) {
        return 1;
    }
    const KPoint& c = *KRuleAids::SrcPoint(rule, 0);
    const KPoint& dest = *KRuleAids::DestPoint(rule);
    double offset = 0;
    // Only the offset along the direction's axis counts; movement off that axis is ignored. The
    // default case keeps the current value, so Record writes it back unchanged.
    switch (KRuleAids::WholeConstant(rule, 0, -1)) {
    case 0:
    case 1: offset = dest.x - c.x; break;
    case 2:
    case 3: offset = dest.y - c.y; break;
    default: offset = KRuleAids::Value(rule, 0); break;
    }
    // The sign is dropped because the direction already carries it. Example: c (10,10), dest
    // dragged to (10,16) and k 1.5 give a = 6/1.5 = 4.
    KRuleAids::Record(rule, 0, std::fabs(offset) / factor);
    return 1;
}

int KRoundPoint::Draging(double dx, double dy) {
    // A zero drag skips CreateData, so the value is not rewritten.
    if (dx == 0 && dy == 0) {
        return 1;
    }
    if (KPoint* dest = KRuleAids::DestPoint(*this)) {
        dest->x += dx;
        dest->y += dy;
    }
    // Only the axis form records anything here. For the turned and oval forms, the moved point
    // holds until the next Create recomputes it.
    return CreateData();
}

void KRoundPoint::Draw(KDC* dc) const {
    if (const KPoint* dest = KRuleAids::DestPoint(*this)) {
        dc->DrawPoint(dest->x, dest->y, kRoundMark);
    }
}

void KRoundPoint::DrawSelect(KDC* dc) const {
    const KPoint* first = KRuleAids::SrcPoint(*this, 0);
    const KPoint* dest = KRuleAids::DestPoint(*this);
    if (first && dest) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Arrow(dc, first->x, first->y, dest->x, dest->y);
        dc->SelectObject(previous);
    }
    Draw(dc);
}
