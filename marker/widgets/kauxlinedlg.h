#pragma once

#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QLineEdit;

// The position of an auxiliary line in the display unit.
class KAuxLineDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KAuxLineDlg(KAuxLinePresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KAuxLinePresenter& m_presenter;
    QLineEdit* m_edit;  // a child
};
