#pragma once

#include <QDialog>

#include "marker/dialogs/kbackbedpresenter.h"

class QLineEdit;

// The back-bed dialog: "打开..." chooses a marker file whose first bed is
// shown under the selected bed; OK with no file chosen removes the back bed.
class KBackBedDlg : public QDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KBackBedDlg(KBackBedPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    void OnChoose();

    KBackBedPresenter& m_presenter;
    QLineEdit* m_path;  // child
};
