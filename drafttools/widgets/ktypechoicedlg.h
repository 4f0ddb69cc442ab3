#pragma once

#include <QDialog>

#include <array>

#include "drafttools/dialogs/ktypechoicepresenter.h"

class QRadioButton;

// Three radio buttons (4338, 4339, 4340) for the types 0, 1 and 2, with OK
// and Cancel; the base of the linked-copy and fixed-length choices. Set
// m_nType before DoModal and read it after OK; Cancel leaves it.
class KTypeChoiceDlg : public QDialog {
public:
    KTypeChoiceDlg(int dialogId, const char* caption, const std::array<const char*, 3>& texts,
                   QWidget* parent);

    int DoModal();
    void accept() override;

    int& m_nType;

private:
    KTypeChoicePresenter m_presenter;
    std::array<QRadioButton*, 3> m_radios{};  // children
};
