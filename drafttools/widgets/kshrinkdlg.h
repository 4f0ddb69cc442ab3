#pragma once

#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "drafttools/widgets/kbasedialog.h"

class QLineEdit;

// The two shrinkage rates in percent; m_dHorizontal and m_dVertical set
// before and read after OK.
class KShrinkDlg : public KBaseDialog {
public:
    explicit KShrinkDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    double& m_dHorizontal;
    double& m_dVertical;

private:
    KShrinkPresenter m_presenter;
    QLineEdit* m_horizontal = nullptr;  // a child
    QLineEdit* m_vertical = nullptr;    // a child
};
