#pragma once

#include "drafttools/dialogs/kunitaddpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QLineEdit;
class QRadioButton;

// Adds a unit or edits one's ratio over KUnitAddPresenter: name (4355), ratio
// (4356), the kind buttons (4358, 4360); in edit mode the name and the kind
// cannot change.
class KUnitAddDlg : public KBaseDialog {
public:
    explicit KUnitAddDlg(QWidget* parent = nullptr);

    KUnitAddPresenter& GetPresenter() { return m_presenter; }
    int DoModal();
    void accept() override;

private:
    KUnitAddPresenter m_presenter;
    QLineEdit* m_name = nullptr;  // children
    QLineEdit* m_ratio = nullptr;
    QRadioButton* m_length = nullptr;
    QRadioButton* m_angle = nullptr;
};
