#pragma once

#include <array>

#include "drafttools/dialogs/klinesewpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The seam allowance of outline edges: the presenter's fields in two end
// groups, the corner-type lists with their pictures, the fold, equal-ends
// and default checks. The caller sets the seam data, the first edge's
// record and the hem-allowed flag, and reads the answers after OK.
class KLineSewDlg : public KBaseDialog {
public:
    explicit KLineSewDlg(QWidget* parent = nullptr) : KLineSewDlg(parent, false) {}

    int DoModal();
    void accept() override;

    KLineSewPresenter& Presenter() { return m_presenter; }

protected:
    // Inner mode shows only the two amounts.
    KLineSewDlg(QWidget* parent, bool inner);

private:
    void ApplyCornerStates();
    void OnFoldClicked(bool checked);
    QLineEdit* AddEdit(int id, int x, int y);

    KLineSewPresenter m_presenter;
    // Children.
    QLineEdit* m_startSew = nullptr;
    QLineEdit* m_endSew = nullptr;
    QComboBox* m_startType = nullptr;
    QComboBox* m_endType = nullptr;
    std::array<QLineEdit*, 6> m_corners{};  // in KLineSewPresenter::kCorners order
    std::array<QLabel*, 6> m_cornerLabels{};
    QCheckBox* m_equal = nullptr;
    QCheckBox* m_hem = nullptr;
    QCheckBox* m_useDefault = nullptr;
    QLineEdit* m_default = nullptr;
};
