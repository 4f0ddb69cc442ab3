/*
 * A rule that holds a hidden curve point at fixed ratios to the two key points around it. Frame
 * gathers the point, copies of A and B, and the chord length. CreateData turns the point's
 * position into the two ratio constants, and Create turns them back into a position; both are
 * scaled by that chord length. Dragging moves the point and records its new ratios through
 * DragAndRecord.
 */
#include "core/model/rules/kcurvefreepointsource.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"

const KRuntimeClass KCurveFreePointSource::classRecord = {"KCurveFreePointSource",
                                                          &kRootObjectClass};

namespace {
constexpr char kCurveFreePointRuleName[] = "曲线自由点";
// Coinciding key points are separated by this much, for the computation only.
constexpr double kApart = 0.5;
}  // namespace

KCurveFreePointSource::KCurveFreePointSource() {
    SetSourceName(kCurveFreePointRuleName);
}

KCurveFreePointSource::KCurveFreePointSource(KObject* point) : KSource(point) {
    SetSourceName(kCurveFreePointRuleName);
}

// The two constants must exist before CreateData runs, since Frame refuses fewer than two.
KCurveFreePointSource::KCurveFreePointSource(KObject* point, KPoint* a, KPoint* b)
    : KCurveFreePointSource(point) {
    AddSrc(a);
    AddSrc(b);
    AddConstData(KData(kDataNumber));
    AddConstData(KData(kDataNumber));
    CreateData();
}

int KCurveFreePointSource::IsValidate() const {
    return GetDestCount() == 1 && GetSrcCount() == 2 && GetConstDataCount() == 2 ? 1 : 0;
}

bool KCurveFreePointSource::Frame(KPoint*& point, double& ax, double& ay, double& bx, double& by,
                                  double& d) const {
    point = dynamic_cast<KPoint*>(GetAtDest(0));
    auto* a = dynamic_cast<KPoint*>(GetAtSrc(0));
    auto* b = dynamic_cast<KPoint*>(GetAtSrc(1));
    if (!point || !a || !b || GetConstDataCount() < 2) {
        return false;
    }
    ax = a->x;
    ay = a->y;
    bx = b->x;
    by = b->y;
    // Coinciding key points would give a chord of 0 and divisions by zero. Moving the copy of B by
    // 0.5 in x and in y gives a chord of about 0.707, and the key points themselves stay where
    // they are.
    if (ax == bx && ay == by) {
        bx += kApart;
        by += kApart;
    }
    d = KMath::Distance(ax, ay, bx, by);
    return true;
}

int KCurveFreePointSource::Create() {
    KPoint* point = nullptr;
    double ax, ay, bx, by, d;
    if (!Frame(point, ax, ay, bx, by, d)) {
        return 0;
    }
    double along = 0, across = 0;
    GetData(along, across);
    // The ratios become distances here: along 0.5 and across 0.1 on a chord of 200 ask for 100
    // along and 20 across.
    KMath::Displacement(point->x, point->y, ax, ay, bx, by, along * d, across * d);
    return 1;
}

int KCurveFreePointSource::CreateData() {
    KPoint* point = nullptr;
    double ax, ay, bx, by, d;
    if (!Frame(point, ax, ay, bx, by, d)) {
        return 0;
    }
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, point->x, point->y, ax, ay, bx, by);
    GetAtConstData(0)->SetUnsignedValue(KMath::Scale(fx, fy, ax, ay, bx, by));
    // Dividing by d keeps this value in chord lengths, which matches Create's multiplication by d.
    GetAtConstData(1)->SetUnsignedValue(KMath::Distance(point->x, point->y, ax, ay, bx, by) / d);
    return 1;
}

void KCurveFreePointSource::Draw(KDC* dc) const {
    if (auto* point = dynamic_cast<KPoint*>(GetAtDest(0))) {
        dc->DrawCross(point->x, point->y);
    }
}

void KCurveFreePointSource::SetData(double along, double across) {
    const double ratios[2] = {along, across};
    for (int i = 0; i < 2; ++i) {
        // Only the constants that are present take a ratio; a missing one is skipped.
        if (KData* constant = GetAtConstData(i)) {
            constant->SetData("");
            constant->InitValue(ratios[i], 1);
        }
    }
}

void KCurveFreePointSource::GetData(double& along, double& across) const {
    const KData* a = GetAtConstData(0);
    const KData* b = GetAtConstData(1);
    along = a ? a->GetValue() : 0;
    across = b ? b->GetValue() : 0;
}
