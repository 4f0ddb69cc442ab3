/*
 * After a reset, puts the grading-method combo back onto the bar.
 */
#include "apps/draftor/widgets/cbcgpmtoolbar.h"

#include "apps/draftor/widgets/draftortoolbarcontrols.h"

void CBCGPMToolBar::OnReset() {
    Controls().ReplaceControl(*this, DraftorToolbarControls::kGradeType);
}
