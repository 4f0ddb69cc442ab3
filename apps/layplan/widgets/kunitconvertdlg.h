#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "apps/layplan/dialogs/kunitconvertpresenter.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// The unit calculator: "计算" (the dialog's OK), "=", a radio or an edit of
// the values computes the ticked conversion and never closes; an edit of the
// expression evaluates it as typed; "退出" closes.
class KUnitConvertDlg : public QDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KUnitConvertDlg(KUnitConvertPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    QLineEdit* AddEdit(int id, std::string KUnitConvertPresenter::*field, int x, int y, int w);
    QRadioButton* AddRadio(int id, const char* text, int y);
    void ReadAll();
    void WriteAll();
    void Compute();

    KUnitConvertPresenter& m_presenter;
    struct Bound {
        QLineEdit* edit;
        std::string KUnitConvertPresenter::*field;
    };
    std::vector<Bound> m_edits;  // the edits are children
    QLabel* m_unitLabel;
};
