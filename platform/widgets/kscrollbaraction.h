#pragma once

#include "platform/ui/kscrollcode.h"

// The scroll code a scroll bar's slider action (QAbstractSlider::SliderAction)
// stands for; kEndScroll for an action that asks for no step.
KScrollCode::Code KScrollCodeOfAction(int sliderAction);
