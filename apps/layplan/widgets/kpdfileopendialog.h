#pragma once

#include <QFileDialog>
#include <QImage>

#include "apps/layplan/dialogs/kmarkerfilepreview.h"

class QCheckBox;

// The open dialog of marker files: Qt's own (non-native) file dialog with a
// side panel, the preview area 1045 "文件预览" and the box 1050 "预览". With
// the box ticked each selection draws its file's first bed fitted into the
// area; unticked there is no picture. The box starts as the shared state
// says and writes its changes back; accepting drops the picture.
class KpdFileOpenDialog : public QFileDialog {
public:
    static constexpr int kAreaId = 1045;
    static constexpr int kCheckId = 1050;
    static constexpr int kAreaSize = 200;

    // An open (or save) dialog with the default extension (without the
    // dot), the file name shown at first and the name filters; the state is
    // not owned and must outlive the dialog.
    KpdFileOpenDialog(bool open, const QString& defaultExtension, const QString& fileName,
                      const QStringList& filters, KMarkerFilePreview::State& state,
                      QWidget* parent = nullptr);

    const QImage& GetPicture() const { return m_picture; }
    QWidget* GetArea() const { return m_area; }
    // The selection changed to the path (a file or not).
    void SelectionChanged(const QString& path);

    void accept() override;

private:
    void PreviewClicked(bool on);
    void DropPicture();

    KMarkerFilePreview::State& m_state;
    QWidget* m_area;  // children
    QCheckBox* m_check;
    QString m_selection;
    QImage m_picture;
};
