#pragma once

#include <QDialog>

#include "marker/dialogs/kcopymodepresenter.h"

class QRadioButton;

// The kind of copy: three radios, OK and Cancel.
class KCopyModeDlg : public QDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KCopyModeDlg(KCopyModePresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KCopyModePresenter& m_presenter;
    QRadioButton* m_copy;    // children
    QRadioButton* m_copyUD;
    QRadioButton* m_copyLR;
};
