#pragma once

#include "marker/engines/knestresultpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QTreeWidget;

// The result dialog of the own nesting engine over its presenter: the time
// limit, one row per attempt, start, stop and the hidden pause and continue.
class KNestResultDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KNestResultDlg(KNestResultPresenter& presenter, QWidget* parent = nullptr);
    ~KNestResultDlg() override;

private:
    void AddRow(const KNestResultPresenter::Row& row);

    KNestResultPresenter& m_presenter;
    QTreeWidget* m_list;  // a child
};
