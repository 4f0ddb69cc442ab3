#pragma once

#include <array>

#include "drafttools/dialogs/kflagpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Type, sizes and cut flag of marks of one kind; the caller fills
// Presenter().m_arrFlag and m_bInner. OK changes the marks in place, Cancel
// leaves them as they were.
class KFlagDlg : public KBaseDialog {
public:
    explicit KFlagDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;
    void reject() override;

    KFlagPresenter& Presenter() { return m_presenter; }

private:
    void ShowFields();

    KFlagPresenter m_presenter;
    // Children.
    QComboBox* m_type = nullptr;
    std::array<QLineEdit*, 3> m_sizes{};
    std::array<QLabel*, 3> m_labels{};
    QComboBox* m_cut = nullptr;
};
