#pragma once

#include "drafttools/dialogs/knetpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class KEditListCtrl;
class KInplaceEdit;
class QLabel;
class QLineEdit;

// The grid dialog ("网格") over KNetPresenter: the spacing box 4077 (Enter
// applies it to the list), the line count 4079, the unit 4080 and the
// per-size list 4051. Enter never closes it.
class KNetDlg : public KBaseDialog {
public:
    explicit KNetDlg(QWidget* parent = nullptr);
    ~KNetDlg() override;

    int DoModal();
    void accept() override;
    KNetPresenter& GetPresenter() { return m_presenter; }
    // The grid edited in place; not owned.
    void SetNet(KNetData* grid) { m_presenter.m_pNet = grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KNetPresenter m_presenter;
    KInplaceEdit* m_space = nullptr;  // children
    KEditListCtrl* m_list = nullptr;
    QLineEdit* m_count = nullptr;
    QLabel* m_unit = nullptr;
};
