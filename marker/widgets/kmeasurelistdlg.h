#pragma once

#include "marker/dialogs/kmeasurelistpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QTableWidget;

// The picked sections' lengths with their signs and the signed total; a
// double click on a section's row flips its sign. "退出" closes it.
class KMeasureListDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KMeasureListDlg(KMeasureListPresenter& presenter, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRows();

    KMeasureListPresenter& m_presenter;
    QTableWidget* m_list;  // child
};
