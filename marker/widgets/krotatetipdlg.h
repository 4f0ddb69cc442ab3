#pragma once

#include <QDialog>

#include "marker/dialogs/krotatetippresenter.h"

class QCheckBox;

// The question before a locked piece turns: "是" closes with OK, "否",
// Escape and the close box with Cancel; the check box is never shown.
class KRotateTipDlg : public QDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KRotateTipDlg(KRotateTipPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;
    void reject() override;

private:
    int CheckState() const;

    KRotateTipPresenter& m_presenter;
    QCheckBox* m_check;  // a child
};
