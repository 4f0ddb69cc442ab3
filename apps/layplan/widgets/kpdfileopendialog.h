#pragma once

#include "apps/layplan/dialogs/kmarkerfilepreview.h"
#include "platform/widgets/kpreviewfiledialog.h"

// The open dialog of marker files, with the preview area 1045 "文件预览"
// and the box 1050 "预览". With the box ticked each selection draws its
// file's first bed fitted into the area; unticked there is no picture. The
// box starts as the shared state says and writes its changes back;
// accepting drops the picture.
class KpdFileOpenDialog : public KPreviewFileDialog {
public:
    static constexpr int kAreaId = 1045;
    static constexpr int kCheckId = 1050;

    // An open (or save) dialog with the default extension (without the
    // dot), the file name shown at first and the name filters; the state is
    // not owned and must outlive the dialog.
    KpdFileOpenDialog(bool open, const QString& defaultExtension, const QString& fileName,
                      const QStringList& filters, KMarkerFilePreview::State& state,
                      QWidget* parent = nullptr);

    void SelectionChanged(const QString& path) override;

    void accept() override;

private:
    void PreviewClicked(bool on);
    void DropPicture();

    KMarkerFilePreview::State& m_state;
    QString m_selection;
};
