#pragma once

#include "apps/layplan/dialogs/kmarkspacepresenter.h"
#include "apps/layplan/widgets/kbackgrounddialog.h"

class QCheckBox;
class QLineEdit;

// The spacing of automatic marking in the display unit and whether every
// piece is placed again; OK always closes.
class KMarkSpaceDlg : public KBackgroundDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KMarkSpaceDlg(KMarkSpacePresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KMarkSpacePresenter& m_presenter;
    QLineEdit* m_spacing;  // children
    QCheckBox* m_replaceAll;
};
