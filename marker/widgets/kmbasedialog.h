#pragma once

#include <QDialog>

// The base of the marker dialogs: the program's background picture tiled
// behind the controls when one is installed, else the plain dialog. The
// template id is the dialog's object name.
class KMBaseDialog : public QDialog {
public:
    KMBaseDialog(int templateId, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
