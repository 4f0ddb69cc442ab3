#pragma once

#include <QDialog>

#include "drafttools/dialogs/kzoomscalepresenter.h"

class QComboBox;

// The page zoom: five scales in a list; m_dScale after OK.
class KZoomScaleDlg : public QDialog {
public:
    explicit KZoomScaleDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    double& m_dScale;

private:
    KZoomScalePresenter m_presenter;
    QComboBox* m_list = nullptr;  // a child
};
