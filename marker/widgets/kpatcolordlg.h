#pragma once

#include "marker/dialogs/kpatcolorpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QColorDialog;

// The colour dialog of the grid's colour cells: a colour picker (10034, a
// picker field with its luminance bar) over OK and Cancel; OK leaves the
// picker's colour in the presenter.
class KPATColorDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KPATColorDlg(KPATColorPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    KPATColorPresenter& m_presenter;
    QColorDialog* m_picker;  // child
};
