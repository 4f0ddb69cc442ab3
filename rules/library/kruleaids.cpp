/*
 * Helpers the rules call on their lists and on the drawing surface: kind-checked casts of
 * destinations and sources, reads and writes of values by index, a list-shape test, bounded
 * conversion of stored numbers, and pen selection and strokes for construction lines. None keeps
 * state; each call works only on the rule or surface passed in.
 */
#include "rules/library/kruleaids.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"

namespace {
constexpr KColorRef kPureRed = KRgb(255, 0, 0);
}

KPoint* KRuleAids::DestPoint(const KSource& rule) {
    return dynamic_cast<KPoint*>(rule.GetAtDest(0));
}

KPoint* KRuleAids::SrcPoint(const KSource& rule, int index) {
    return dynamic_cast<KPoint*>(rule.GetAtSrc(index));
}

KPolyline* KRuleAids::SrcCurve(const KSource& rule, int index) {
    return dynamic_cast<KPolyline*>(rule.GetAtSrc(index));
}

double KRuleAids::Value(const KSource& rule, int index) {
    const KData* value = rule.GetAtData(index);
    // An absent value reads as 0.0 instead of stopping the caller.
    return value ? value->GetValue() : 0.0;
}

void KRuleAids::Record(const KSource& rule, int index, double value) {
    // With no value at the index, nothing is written.
    if (KData* data = rule.GetAtData(index)) {
        data->InitValue(value, 1);
    }
}

bool KRuleAids::Tangent(const KPolyline& curve, double x, double y, KPoint& t1, KPoint& t2) {
    // Both coordinate arrays must hold two entries; a curve with three x and one y fails.
    if (std::min(curve.m_x.size(), curve.m_y.size()) < 2) {
        return false;
    }
    curve.GetTangent(&t1.x, &t1.y, &t2.x, &t2.y, x, y);
    return true;
}

bool KRuleAids::HasShape(const KSource& rule, std::string_view kinds, int values) {
    if (rule.GetDestCount() != 1 || !DestPoint(rule) ||
        rule.GetSrcCount() != static_cast<int>(kinds.size()) || rule.GetDataCount() != values) {
        return false;
    }
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        // 'C' asks for a curve and any other letter asks for a point. Example: kinds "PPC" with
        // values 1 passes only for two points, then a curve, and one present value.
        const bool fits = kinds[static_cast<size_t>(i)] == 'C' ? SrcCurve(rule, i) != nullptr
                                                                : SrcPoint(rule, i) != nullptr;
        if (!fits) {
            return false;
        }
    }
    for (int i = 0; i < values; ++i) {
        if (!rule.GetAtData(i)) {
            return false;
        }
    }
    return true;
}

int KRuleAids::Whole(double value, int fallback) {
    // Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN, infinities and values at or
    // past either int end give the fallback.
    if (!std::isfinite(value) || value <= std::numeric_limits<int>::min() ||
        value >= std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(value);
}

int KRuleAids::WholeConstant(const KSource& rule, int index, int fallback) {
    const KData* constant = rule.GetAtConstData(index);
    return constant ? Whole(constant->GetValue(), fallback) : fallback;
}

KPen KRuleAids::SelectAidPen(KDC* dc) {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const KColorRef color = setting ? setting->SelectColor : kPureRed;
    return dc->SelectObject(KPen{KPen::kDot, 1, color});
}

void KRuleAids::Arrow(KDC* dc, double x1, double y1, double x2, double y2) {
    dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapArrow);
}

void KRuleAids::Line(KDC* dc, double x1, double y1, double x2, double y2) {
    dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
}

void KRuleAids::Line(KDC* dc, const KPoint& a, const KPoint& b) {
    Line(dc, a.x, a.y, b.x, b.y);
}

void KRuleAids::Curve(KDC* dc, const KPolyline& curve) {
    // Draws only as many vertices as both arrays hold, and nothing under two.
    const int n = static_cast<int>(std::min(curve.m_x.size(), curve.m_y.size()));
    if (n >= 2) {
        dc->DrawPolyline(curve.m_x.data(), curve.m_y.data(), n, KDC::kCapNone, KDC::kCapNone);
    }
}
