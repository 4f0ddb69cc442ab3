#pragma once

#include "drafttools/widgets/kbasedialog.h"

class KOutputSizePresenter;
class QLineEdit;

// Dialog 221: width (1029) and length (1030) in millimetres; OK (1) keeps
// the dialog open until both are numbers above 0.
class KOutputSizeDialog : public KBaseDialog {
public:
    KOutputSizeDialog(KOutputSizePresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KOutputSizePresenter& m_presenter;
    QLineEdit* m_width;
    QLineEdit* m_length;
};
