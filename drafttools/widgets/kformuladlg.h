#pragma once

#include <memory>

#include "drafttools/base/kformulapresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class KFormulaRowView;

// The one-value formula dialog over KFormulaPresenter: the formula edit, its
// result, the item row, the default formulas and OK, which stays open on a
// formula that does not compute.
class KFormulaDlg : public KBaseDialog {
public:
    explicit KFormulaDlg(QWidget* parent = nullptr);
    ~KFormulaDlg() override;

    // The value edited; not owned. Set before DoModal.
    void SetData(KData* data) { m_presenter.SetData(data); }
    KFormulaPresenter& GetPresenter() { return m_presenter; }

    // Opens, then runs the dialog through the installed dialog runner.
    int DoModal();
    void OnInitDialog();
    // Rebuilds the item row from a formula.
    void CreateFormula(const std::string& formula);
    // Widens the dialog and the row's neighbours by the extra width.
    void ExpandDlg(int extra);

    void accept() override;

private:
    void ShowRow();

    KFormulaPresenter m_presenter;
    std::unique_ptr<KFormulaRowView> m_rowView;
    QLabel* m_name = nullptr;  // children
    QLineEdit* m_formula = nullptr;
    QPushButton* m_equal = nullptr;
    QLineEdit* m_result = nullptr;
    QLabel* m_place = nullptr;
    QComboBox* m_defaults = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // Text was typed into the default list since it last gave a formula.
    bool m_defaultTyped = false;
};
