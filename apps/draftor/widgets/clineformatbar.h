#pragma once

#include "apps/draftor/widgets/draftortoolbar.h"

// The format bar (171): line type, cut type, line colour, font, font size and
// text colour; a reset makes both colours black again.
class CLineFormatBar : public DraftorToolBar {
public:
    using DraftorToolBar::DraftorToolBar;
    void OnReset() override;
};
