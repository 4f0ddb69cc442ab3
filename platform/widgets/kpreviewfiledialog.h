#pragma once

#include <QFileDialog>
#include <QImage>

class QCheckBox;

// Qt's own (non-native) file dialog with a preview panel at its right: the
// label "文件预览", a square area that shows the picture and the box "预览".
// The picture and how it follows the selection are the program's; the
// panel, the selection's signals and the width are shared. The dialog opens
// wide enough for its folder box, its file list's columns and the panel:
// Qt sizes the dialog before the panel is added, which would squeeze both.
class KPreviewFileDialog : public QFileDialog {
public:
    static constexpr int kAreaSize = 200;

    KPreviewFileDialog(int areaId, int checkId, QWidget* parent);

    const QImage& GetPicture() const { return m_picture; }
    QWidget* GetArea() const { return m_area; }
    // The selection changed to the path (a file or not): chosen in the list
    // or typed into the name field.
    virtual void SelectionChanged(const QString& path) = 0;

    void setVisible(bool visible) override;

protected:
    QImage m_picture;  // shown by the area at each paint
    QWidget* m_area;   // children
    QCheckBox* m_check;

private:
    // Widens the shown dialog by what its folder box and its list lack, kept
    // centred where it was and inside the screen's available area.
    void FitWidth();

    bool m_fitted = false;
};
