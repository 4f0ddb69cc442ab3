#pragma once

#include <vector>

#include "marker/dialogs/kpatsettingpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QListWidget;
class KPATGridCtrl;

// The piece setting dialog: a size list (10021) beside a grid (id 1) of the
// chosen pieces; each committed cell goes into the pieces at once, the
// Delete key in the size list removes the chosen sizes' pieces. No OK or
// Cancel: it closes with Escape or its close box, keeping every change.
class KPATSettingDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KPATSettingDlg(KPATSettingPresenter& presenter, QWidget* parent = nullptr);
    // The grid goes first: its last edit reaches the dialog while it is whole.
    ~KPATSettingDlg() override;

    KPATGridCtrl* Grid() const { return m_grid; }
    QListWidget* SizeList() const { return m_sizes; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> SelectedEntries() const;
    void FillSizes();
    void FillGrid(bool reset);
    void Layout();

    KPATSettingPresenter& m_presenter;
    QListWidget* m_sizes;  // children
    KPATGridCtrl* m_grid;
};
