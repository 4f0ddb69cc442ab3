#pragma once

#include <QDialog>

#include "drafttools/dialogs/kpieceoptionpresenters.h"

class QCheckBox;
class QLineEdit;

// The point count of a simulation: a number, or computed (-1) while
// "自动计算" is checked; m_nCount set before and read after OK.
class KSimulateDlg : public QDialog {
public:
    explicit KSimulateDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    int& m_nCount;

private:
    KSimulatePresenter m_presenter;
    QLineEdit* m_count = nullptr;  // a child
    QCheckBox* m_auto = nullptr;   // a child
};
