/*
 * Hands a new curve and its rule to a frame, leaving this KNewCurve holding neither.
 */
#include "drafttools/curves/knewcurve.h"

#include "pattern/model/kframe.h"

KPolyline* KNewCurve::AddTo(KFrame* frame) {
    KPolyline* added = curve.release();
    frame->AddObject(added);
    frame->AddSource(rule.release());
    return added;
}
