#pragma once

#include <QDialog>

// The base of the program's small dialogs: the program's background picture
// tiled over the whole dialog when one is installed, else the plain dialog.
// The template id is the dialog's object name.
class KBackgroundDialog : public QDialog {
public:
    explicit KBackgroundDialog(int templateId, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
