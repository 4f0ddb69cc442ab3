/*
 * Maps each single-step, page-step, to-end and drag action of a slider to its scroll code, one to
 * one.
 */
#include "platform/widgets/kscrollbaraction.h"

#include <QAbstractSlider>

KScrollCode::Code KScrollCodeOfAction(int sliderAction) {
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return KScrollCode::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return KScrollCode::kLineDown;
    case QAbstractSlider::SliderPageStepSub: return KScrollCode::kPageUp;
    case QAbstractSlider::SliderPageStepAdd: return KScrollCode::kPageDown;
    case QAbstractSlider::SliderToMinimum: return KScrollCode::kTop;
    case QAbstractSlider::SliderToMaximum: return KScrollCode::kBottom;
    case QAbstractSlider::SliderMove: return KScrollCode::kThumbTrack;
    // Any other value, including SliderNoAction and out-of-range integers, falls here, so the
    // mapping always returns a code.
    default: return KScrollCode::kEndScroll;
    }
}
