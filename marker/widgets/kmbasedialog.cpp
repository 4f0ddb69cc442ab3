/*
 * Gives each marker dialog its template id as control id and the Song dialog font. Painting first
 * tries the tiled background and falls back to QDialog's own painting only when
 * PaintBackgroundTile returns false.
 */
#include "marker/widgets/kmbasedialog.h"

#include "core/widgets/controls/kbackgroundtile.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

KMBaseDialog::KMBaseDialog(int templateId, QWidget* parent) : QDialog(parent) {
    SetControlId(this, templateId);
    setFont(KDialogFont::Song());
}

void KMBaseDialog::paintEvent(QPaintEvent* event) {
    if (!PaintBackgroundTile(*this)) QDialog::paintEvent(event);
}
