#pragma once

#include "drafttools/dialogs/kpatselectpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QListWidget;
class KPATPreviewWnd;

// The piece choice over KPATSelectPresenter: the names in list 4060, the
// chosen piece in the preview on the place of the hidden static 4050.
class KPATSelectDlg : public KBaseDialog {
public:
    explicit KPATSelectDlg(QWidget* parent = nullptr);

    void AddPattern(KPattern* pattern) { m_presenter.AddPattern(pattern); }
    KPattern* GetSelPattern() const { return m_presenter.GetSelPattern(); }

    int DoModal();
    void accept() override;

private:
    KPATSelectPresenter m_presenter;
    QListWidget* m_list = nullptr;  // children
    KPATPreviewWnd* m_preview = nullptr;
};
