#pragma once

#include "drafttools/dialogs/kmeasuretablepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QTableWidget;

// The measurement table over KMeasureTablePresenter: the list 4054 and the
// toolbar 4174 with save (4170) and print (4171).
class KMeasureTableDlg : public KBaseDialog {
public:
    explicit KMeasureTableDlg(QWidget* parent = nullptr);

    int DoModal();
    KMeasureTablePresenter& GetPresenter() { return m_presenter; }

private:
    void OnPrint();

    KMeasureTablePresenter m_presenter;
    QTableWidget* m_list = nullptr;  // a child
};
