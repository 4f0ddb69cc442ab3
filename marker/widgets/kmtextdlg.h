#pragma once

#include "marker/dialogs/kmtextpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QLineEdit;

// The text of a marker text: edit 6005, OK and Cancel.
class KMTextDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KMTextDlg(KMTextPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KMTextPresenter& m_presenter;
    QLineEdit* m_edit;  // a child
};
