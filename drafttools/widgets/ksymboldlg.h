#pragma once

#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Size, offsets, angle and cut flag of a symbol (Presenter().m_pSymbol),
// stored into it on OK.
class KSymbolDlg : public KBaseDialog {
public:
    explicit KSymbolDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    KSymbolPresenter& Presenter() { return m_presenter; }

private:
    KSymbolPresenter m_presenter;
    // Children.
    QLineEdit* m_size = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_offsetX = nullptr;
    QLineEdit* m_offsetY = nullptr;
    QLineEdit* m_angle = nullptr;
    QComboBox* m_cut = nullptr;
};
