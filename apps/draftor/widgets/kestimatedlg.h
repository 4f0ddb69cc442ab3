/*
 * Declares the estimate dialog, which holds its presenter by value and keeps pointers to the
 * widgets it refills and reads.
 */
#pragma once

#include "apps/draftor/dialogs/kestimatepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// Dialog 191 "估计用料" over KEstimatePresenter. OK ("计算用料") computes and
// reports; only Cancel closes it.
class KEstimateDlg : public KBaseDialog {
public:
    KEstimateDlg(KLayer* layer, KSizeTable* sizes, const KLenUnit* unit, QWidget* parent = nullptr);
    const KEstimatePresenter& GetPresenter() const { return m_presenter; }
    void accept() override;

private:
    void FillSizes();
    void FillPieces();
    void ReadTicks();
    std::vector<int> SelectedRows() const;

    // Held by value and built in the initializer list before any widget, so the constructor can
    // fill the widgets from it.
    KEstimatePresenter m_presenter;
    QTableWidget* m_sizes;
    QComboBox* m_group;
    QTableWidget* m_pieces;
    QLineEdit* m_width;
    QLineEdit* m_utilisation;
    QLineEdit* m_weight;
    QLineEdit* m_loss;
};
