#pragma once

#include "marker/dialogs/kpatsubtrippresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QLineEdit;
class KPATGridCtrl;

// The stripe dialog: the fabric's stripe margins and widths in four edits
// and its sub-stripes in a grid (id 1) of colour and width per row; OK
// writes both into the selected bed's fabric.
class KPATSubtripDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KPATSubtripDlg(KPATSubtripPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

    KPATGridCtrl* Grid() const { return m_grid; }

private:
    KPATSubtripPresenter& m_presenter;
    QLineEdit* m_edits[4];  // children
    KPATGridCtrl* m_grid;
};
