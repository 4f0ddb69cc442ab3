/*
 * After each reset of the format bar, puts its six controls back and sets the line and text colour
 * buttons to black.
 */
#include "apps/draftor/widgets/clineformatbar.h"

#include "apps/draftor/widgets/draftortoolbarcontrols.h"

void CLineFormatBar::OnReset() {
    using C = DraftorToolbarControls;
    for (const unsigned id : {C::kLineType, C::kCutType, C::kLineColor, C::kFontName, C::kFontSize, C::kTextColor}) {
        Controls().ReplaceControl(*this, id);
    }
    Controls().SetColor(C::kLineColor, Qt::black);
    Controls().SetColor(C::kTextColor, Qt::black);
}
