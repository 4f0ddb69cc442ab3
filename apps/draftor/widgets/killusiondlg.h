#pragma once

#include "apps/draftor/dialogs/killusionpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QTableWidget;

// Dialog 170 "显示" over KIllusionPresenter: the choice 1068 refills the
// check list 1043 when it is confirmed; OK applies the ticks.
class KIllusionDlg : public KBaseDialog {
public:
    KIllusionDlg(KLayer* layer, KPattern* piece, QWidget* parent = nullptr);
    void accept() override;

private:
    void Fill();

    KIllusionPresenter m_presenter;
    QComboBox* m_choice;
    QTableWidget* m_list;
};
