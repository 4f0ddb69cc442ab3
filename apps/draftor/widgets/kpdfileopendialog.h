#pragma once

#include <QFileDialog>
#include <QImage>

#include "apps/draftor/dialogs/kpdfilepreview.h"

class QCheckBox;

// The open dialog of pattern and part files: Qt's own (non-native) file
// dialog with a side panel, the preview area 1065 "文件预览" and the box 1066
// "预览". With the box ticked each selection draws its file's first design
// frame (KpdFilePreview); unticked there is no picture. The box starts as
// the shared state says and writes its changes back; accepting forgets the
// picture.
class KpdFileOpenDialog : public QFileDialog {
public:
    static constexpr int kAreaId = 1065;
    static constexpr int kCheckId = 1066;
    static constexpr int kAreaSize = 200;

    KpdFileOpenDialog(KpdFilePreview::State& state, QWidget* parent = nullptr);

    const QImage& GetPicture() const { return m_picture; }
    QWidget* GetArea() const { return m_area; }
    // The selection changed to the path (a file or not).
    void SelectionChanged(const QString& path);

    void accept() override;

private:
    void PreviewToggled(bool on);
    void MakePicture();

    KpdFilePreview::State& m_state;
    QWidget* m_area;
    QCheckBox* m_check;
    QString m_selection;
    QImage m_picture;
};
