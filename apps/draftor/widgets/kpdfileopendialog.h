#pragma once

#include "apps/draftor/dialogs/kpdfilepreview.h"
#include "platform/widgets/kpreviewfiledialog.h"

// The open dialog of pattern and part files, with the preview area 1065
// "文件预览" and the box 1066 "预览". With the box ticked each selection
// draws its file's first design frame (KpdFilePreview); unticked there is no
// picture. The box starts as the shared state says and writes its changes
// back; accepting forgets the picture.
class KpdFileOpenDialog : public KPreviewFileDialog {
public:
    static constexpr int kAreaId = 1065;
    static constexpr int kCheckId = 1066;

    KpdFileOpenDialog(KpdFilePreview::State& state, QWidget* parent = nullptr);

    void SelectionChanged(const QString& path) override;

    void accept() override;

private:
    void PreviewToggled(bool on);
    void MakePicture();

    KpdFilePreview::State& m_state;
    QString m_selection;
};
