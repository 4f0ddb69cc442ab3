#pragma once

#include "drafttools/dialogs/kpatsplitpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class KPATPreviewWnd;

// The choice between the parts of a split over KPATSplitPresenter: both
// parts in the preview on the place of the hidden static 4050.
class KPATSplitDlg : public KBaseDialog {
public:
    explicit KPATSplitDlg(QWidget* parent = nullptr);

    void SetMustSelect(bool mustSelect) { m_presenter.SetMustSelect(mustSelect); }
    void SetTitle(const std::string& title) { m_presenter.SetTitle(title); }
    void SetParts(const KVertexList* first, const KVertexList* second) { m_presenter.SetParts(first, second); }
    void GetSelect(bool& first, bool& second) const { m_presenter.GetSelect(first, second); }

    int DoModal();
    void accept() override;

private:
    KPATSplitPresenter m_presenter;
    KPATPreviewWnd* m_preview = nullptr;  // a child
};
