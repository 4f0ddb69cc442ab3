/*
 * Names the dialog by its template id and gives it the KDialogFont::Song font. Painting tiles the
 * background picture and falls back to QDialog's own painting when PaintBackgroundTile returns
 * false.
 */
#include "apps/layplan/widgets/kbackgrounddialog.h"

#include "core/widgets/controls/kbackgroundtile.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

KBackgroundDialog::KBackgroundDialog(int templateId, QWidget* parent) : QDialog(parent) {
    SetControlId(this, templateId);
    setFont(KDialogFont::Song());
}

void KBackgroundDialog::paintEvent(QPaintEvent* event) {
    if (!PaintBackgroundTile(*this)) QDialog::paintEvent(event);
}
