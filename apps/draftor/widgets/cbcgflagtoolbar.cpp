/*
 * After each reset of the symbol bar, puts its symbol-type and symbol-size controls back onto it.
 */
#include "apps/draftor/widgets/cbcgflagtoolbar.h"

#include "apps/draftor/widgets/draftortoolbarcontrols.h"

void CBCGFLAGToolBar::OnReset() {
    Controls().ReplaceControl(*this, DraftorToolbarControls::kSymbolType);
    Controls().ReplaceControl(*this, DraftorToolbarControls::kSymbolSize);
}
