#pragma once

#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Width and end trims of a facing line (Presenter().m_pLine), stored into
// it on OK.
class KZhiKouDlg : public KBaseDialog {
public:
    explicit KZhiKouDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    KZhiKouPresenter& Presenter() { return m_presenter; }

private:
    KZhiKouPresenter m_presenter;
    // Children.
    QComboBox* m_tail = nullptr;
    QComboBox* m_head = nullptr;
    QLabel* m_unit = nullptr;
    QLineEdit* m_width = nullptr;
};
