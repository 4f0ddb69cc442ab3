#pragma once

#include "core/draw/ksmoothdraw.h"

// Smooth lines blend against the design's background colour. Built last of
// the process objects, it is the instance the static drawing calls use.
class DraftorSmoothDraw : public KSMOOTHDRAW {
public:
    KColorRef _GetBkColor() override;
};
