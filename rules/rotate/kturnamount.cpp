/*
 * Converts a turning amount to an angle in radians and back, and maps the amount's type plus the
 * length mode to a position in the "数据类型" list and back. Non-length amounts are degrees, arcs
 * divide or multiply by r, and chords use 2·asin(c/2r) and 2r·sin(φ/2). Choice reads the position
 * that Apply writes.
 */
#include "rules/rotate/kturnamount.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/values/kdata.h"
#include "rules/library/krulechoice.h"

const std::vector<std::string>& KTurnAmount::Entries() {
    static const std::vector<std::string> entries = {"弧长", "弦长", "角度"};
    return entries;
}

const char* KTurnAmount::Caption() {
    return "数据类型";
}

bool KTurnAmount::Theta(const KData& amount, double mode, double r, double& theta) {
    // A zero radius gives no angle even when the amount is already an angle.
    if (r == 0) {
        return false;
    }
    const double value = amount.GetValue();
    if (amount.GetDataType() != kDataLength) {
        theta = KMath::Radian(value);
    } else if (mode == kArcMode) {
        theta = value / r;
    } else {
        const double half = value / (2 * r);
        // The negated test also fails a NaN half; a chord of 30 on r 10 gives half 1.5 and no
        // angle.
        if (!(std::fabs(half) <= 1)) {
            return false;
        }
        // A chord of 10 on r 10 gives half 0.5 and theta 2·30°, about 1.047 radians.
        theta = 2 * std::asin(half);
    }
    return std::isfinite(theta);
}

double KTurnAmount::FromTheta(const KData& amount, double mode, double r, double phi) {
    if (amount.GetDataType() != kDataLength) {
        return KMath::Angle(phi);
    }
    // Any mode other than kArcMode, kAngleMode included, is read as a chord here.
    return mode == kArcMode ? r * phi : 2 * r * std::sin(phi / 2);
}

int KTurnAmount::Choice(const KData& amount, double mode) {
    if (amount.GetDataType() != kDataLength) {
        return kAngle;
    }
    return mode == kArcMode ? kArc : kChord;
}

bool KTurnAmount::Apply(KData& amount, KData& mode, int choice) {
    switch (choice) {
    case kArc:
        amount.SetDataType(kDataLength);
        mode.SetValue(kArcMode);
        return true;
    case kChord:
        amount.SetDataType(kDataLength);
        mode.SetValue(kChordMode);
        return true;
    case kAngle:
        amount.SetDataType(kDataAngle);
        mode.SetValue(kAngleMode);
        return true;
    default: return false;
    }
}

void KTurnAmount::AddChoiceRow(KPropertyGroup* group, const KData& amount, double mode) {
    KRuleChoice::AddRow(group, Caption(), Entries(), Choice(amount, mode));
}
