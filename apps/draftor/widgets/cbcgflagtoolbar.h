#pragma once

#include "apps/draftor/widgets/draftortoolbar.h"

// The symbol bar: the shape table's names and the editable sizes 1 to 20.
class CBCGFLAGToolBar : public DraftorToolBar {
public:
    using DraftorToolBar::DraftorToolBar;
    void OnReset() override;
};
