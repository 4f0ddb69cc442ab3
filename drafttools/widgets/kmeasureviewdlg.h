#pragma once

#include "drafttools/dialogs/kmeasureviewpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QTableWidget;

// The measurement viewer over KMeasureViewPresenter: the list 4051 of the
// pieces per size; a double click on a piece flips its sign.
class KMeasureViewDlg : public KBaseDialog {
public:
    explicit KMeasureViewDlg(QWidget* parent = nullptr);

    int DoModal();

    KMeasureViewPresenter m_presenter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();

    QTableWidget* m_list = nullptr;  // a child
};
