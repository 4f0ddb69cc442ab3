/*
 * Drives the open dialog's preview. The latest selection is kept, and while the box is ticked each
 * selection or tick draws a picture sized to the preview area. Unticking clears the picture and
 * repaints at once, and each tick is written back to the shared state.
 */
#include "apps/draftor/widgets/kpdfileopendialog.h"

#include <QCheckBox>

KpdFileOpenDialog::KpdFileOpenDialog(KpdFilePreview::State& state, QWidget* parent)
    : KPreviewFileDialog(kAreaId, kCheckId, parent), m_state(state) {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    m_check->setChecked(m_state.on);
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) { PreviewToggled(on); });
}

void KpdFileOpenDialog::SelectionChanged(const QString& path) {
    m_selection = path;
    if (m_check->isChecked()) {
        MakePicture();
    } else {
        m_picture = QImage();
    }
}

void KpdFileOpenDialog::PreviewToggled(bool on) {
    m_state.on = on;
    if (on) {
        MakePicture();
    } else {
        m_picture = QImage();
        m_area->repaint();
    }
}

void KpdFileOpenDialog::MakePicture() {
    m_picture = KpdFilePreview::Make(m_state.kind, m_selection.toStdString(), m_area->width(), m_area->height());
    m_area->update();
}

void KpdFileOpenDialog::accept() {
    m_picture = QImage();
    QFileDialog::accept();
}
