#pragma once

#include "drafttools/dialogs/kunittablepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QTableWidget;

// The unit table over KUnitTablePresenter: the length units (4352) and the
// angle units (4353) with a picture marking the current one; a click on a
// picture makes that unit current, a double click on a name edits the unit,
// 4354 adds one.
class KUnitTableDlg : public KBaseDialog {
public:
    explicit KUnitTableDlg(QWidget* parent = nullptr);

    KUnitTablePresenter& GetPresenter() { return m_presenter; }
    int DoModal();
    KLenUnit* GetStartLenUnit() const { return m_presenter.GetStartLenUnit(); }
    KAngleUnit* GetStartAngUnit() const { return m_presenter.GetStartAngUnit(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(int kind);
    void OnAdd();
    void OnEdit(int kind, int row);
    QTableWidget* List(int kind) const { return kind == KUnitTablePresenter::kLength ? m_lengths : m_angles; }

    KUnitTablePresenter m_presenter;
    QTableWidget* m_lengths = nullptr;  // children
    QTableWidget* m_angles = nullptr;
};
