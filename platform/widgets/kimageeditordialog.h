#pragma once

#include <QDialog>
#include <QImage>

class KImageGrid;
class QLabel;

// "编辑按钮图像": the button's picture on its 16 by 15 grid, a palette of the
// sixteen standard colours with the transparent one, a preview at the
// button's size, and OK and Cancel.
class KImageEditorDialog : public QDialog {
public:
    static constexpr int kColourCount = 16;

    explicit KImageEditorDialog(const QImage& image, QWidget* parent = nullptr);

    QImage GetImage() const;
    KImageGrid& GetGrid() const { return *m_grid; }

private:
    void UpdatePreview();

    KImageGrid* m_grid = nullptr;
    QLabel* m_preview = nullptr;
};
