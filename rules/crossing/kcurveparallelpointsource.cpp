/*
 * Gives the same point as the parallel line crossing. The constructor adds A, B, C and the curve
 * in the order the shared helpers read them. Validation, creation and selection drawing all call
 * the static helpers of KCurveParallelLineInsectPointSource, so the two rules compute and draw
 * alike. They differ in name, ID and CreateData, which answers 0 here.
 */
#include "rules/crossing/kcurveparallelpointsource.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "rules/crossing/kcurveparallellineinsectpointsource.h"

const KRuntimeClass KCurveParallelPointSource::classRecord = {"KCurveParallelPointSource",
                                                              &kRootObjectClass};

namespace {
constexpr char kCurveParallelPointRuleName[] = "平行曲线交点";
}

KCurveParallelPointSource::KCurveParallelPointSource() {
    SetSourceName(kCurveParallelPointRuleName);
}

KCurveParallelPointSource::KCurveParallelPointSource(KPoint* dest, KPoint* a, KPoint* b,
                                                     KPoint* c, KPolyline* curve)
    : KSource(dest) {
    SetSourceName(kCurveParallelPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(curve);
    // Runs after the four AddSrc calls so that the shared shape check sees all of them.
    Create();
}

int KCurveParallelPointSource::IsValidate() const {
    return KCurveParallelLineInsectPointSource::HasParallelShape(*this) ? 1 : 0;
}

int KCurveParallelPointSource::Create() {
    return KCurveParallelLineInsectPointSource::CreateParallel(*this);
}

void KCurveParallelPointSource::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KCurveParallelPointSource::DrawSelect(KDC* dc) const {
    KCurveParallelLineInsectPointSource::DrawParallel(*this, dc);
}
