#pragma once

#include "apps/draftor/widgets/draftortoolbar.h"

// The piece, grading and digitizing bars: the grading-method combo where the
// bar has one (the grading bar).
class CBCGPMToolBar : public DraftorToolBar {
public:
    using DraftorToolBar::DraftorToolBar;
    void OnReset() override;
};
