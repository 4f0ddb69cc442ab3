/*
 * A file dialog that draws the selected marker file into the preview area through
 * KMarkerFilePreview::Make while its preview box is ticked. The box's switch lives in the shared
 * state, so the box starts as it was last left, and PreviewClicked writes each change back.
 * SelectionChanged remembers the path, so ticking the box later can draw the current selection.
 */
#include "apps/layplan/widgets/kpdfileopendialog.h"

#include <QCheckBox>

KpdFileOpenDialog::KpdFileOpenDialog(bool open, const QString& defaultExtension,
                                     const QString& fileName, const QStringList& filters,
                                     KMarkerFilePreview::State& state, QWidget* parent)
    : KPreviewFileDialog(kAreaId, kCheckId, parent), m_state(state) {
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Empty arguments leave QFileDialog's own defaults in place.
    if (!defaultExtension.isEmpty()) setDefaultSuffix(defaultExtension);
    if (!filters.isEmpty()) setNameFilters(filters);
    if (!fileName.isEmpty()) selectFile(fileName);

    // White like the picture's own ground.
    QPalette white = m_area->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_area->setPalette(white);
    // Opened: no picture, the box as the switch says.
    DropPicture();
    m_check->setChecked(m_state.on != 0);

    // Entering a folder repaints the preview area.
    connect(this, &QFileDialog::directoryEntered, m_area, [this] { m_area->update(); });
    connect(m_check, &QCheckBox::clicked, this, [this](bool on) { PreviewClicked(on); });
}

void KpdFileOpenDialog::DropPicture() { m_picture = QImage(); }

void KpdFileOpenDialog::SelectionChanged(const QString& path) {
    m_selection = path;
    // The path is remembered even while unticked, so PreviewClicked can draw it once the box is
    // ticked.
    if (!m_check->isChecked()) {
        DropPicture();
        return;
    }
    DropPicture();
    // The picture is made at the area's current size, for the file kind held in the shared state.
    m_picture = KMarkerFilePreview::Make(m_state.kind, path.toStdString(), m_area->width(),
                                         m_area->height());
    m_area->update();
}

void KpdFileOpenDialog::PreviewClicked(bool on) {
    m_state.on = on;
    if (on) {
        SelectionChanged(m_selection);
    } else {
        DropPicture();
        m_area->update();
    }
}

void KpdFileOpenDialog::accept() {
    // The picture is released before the dialog closes.
    DropPicture();
    QFileDialog::accept();
}
