#pragma once

#include "marker/dialogs/khempresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QLineEdit;

// The seam allowance (and, with the flag, the cut position) of a cut in the
// display unit; OK refuses a text that is no number or an allowance outside
// 0 ... 100 and stays open on that edit.
class KHemDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KHemDlg(KHemPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KHemPresenter& m_presenter;
    QLineEdit* m_allowance;  // children
    QLineEdit* m_position;
};
