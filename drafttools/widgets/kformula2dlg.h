#pragma once

#include <array>
#include <memory>

#include "drafttools/base/kformula2presenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class KFormulaRowView;

// The two-value formula dialog over KFormula2Presenter: per row the name,
// formula edit, "=", result, " 输  入" and the item row; one default list
// that opens over the row that asked for it.
class KFormula2Dlg : public KBaseDialog {
public:
    explicit KFormula2Dlg(QWidget* parent = nullptr);
    ~KFormula2Dlg() override;

    void SetData(KData* first, KData* second) { m_presenter.SetData(first, second); }
    KFormula2Presenter& GetPresenter() { return m_presenter; }

    int DoModal();
    void OnInitDialog();
    void ExpandDlg(int extra);

    void accept() override;

private:
    struct Row {
        QLabel* name = nullptr;  // children
        QLineEdit* formula = nullptr;
        QPushButton* equal = nullptr;
        QLineEdit* result = nullptr;
        QPushButton* input = nullptr;
        QLabel* place = nullptr;
        std::unique_ptr<KFormulaRowView> view;
    };
    void ShowRow(int row);
    void OnInput(int row);
    void CloseList();
    Row& At(int row) { return m_rows[row == 2 ? 1 : 0]; }

    KFormula2Presenter m_presenter;
    std::array<Row, 2> m_rows;
    QComboBox* m_defaults = nullptr;  // children
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
