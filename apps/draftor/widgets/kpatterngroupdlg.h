/*
 * Declares the group dialog. It owns its presenter by value, and its four inputs are created in
 * the constructor and read in accept.
 */
#pragma once

#include "apps/draftor/dialogs/kpatterngrouppresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class KColorButton;
class KPatternGroup;
class QComboBox;
class QLineEdit;

// Dialog 6040 "裁片组" over KPatternGroupPresenter.
class KPatternGroupDlg : public KBaseDialog {
public:
    explicit KPatternGroupDlg(KPatternGroup* group, QWidget* parent = nullptr);
    void accept() override;

private:
    KPatternGroupPresenter m_presenter;
    QComboBox* m_name;
    KColorButton* m_color;
    QLineEdit* m_warp;
    QLineEdit* m_weft;
};
