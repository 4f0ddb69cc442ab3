#pragma once

#include <QDialog>

#include "drafttools/dialogs/kpointmarktypepresenter.h"

class QComboBox;

// The point grading type: a list of six; m_nType is the index.
class KPointMarkTypeDlg : public QDialog {
public:
    explicit KPointMarkTypeDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    int& m_nType;

private:
    KPointMarkTypePresenter m_presenter;
    QComboBox* m_list = nullptr;  // a child
};
