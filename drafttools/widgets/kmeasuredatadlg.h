#pragma once

#include "drafttools/dialogs/kmeasuredatapresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QComboBox;
class QLabel;

// Names a new measurement over KMeasureDataPresenter: the name (4055) with
// the names of the formula file, the total (4056) and the viewer (4058).
class KMeasureDataDlg : public KBaseDialog {
public:
    explicit KMeasureDataDlg(QWidget* parent = nullptr);

    void SetVarName(const std::string& name) { m_presenter.SetVarName(name); }
    const std::string& GetVarName() const { return m_presenter.GetVarName(); }
    void SetDataType(int type) { m_presenter.SetDataType(type); }
    void AddMeasureItem(const KMeasureItem& item) { m_presenter.AddMeasureItem(item); }
    KMeasureItem GetAtMeasureItem(int i) const { return m_presenter.GetAtMeasureItem(i); }
    KMeasureDataPresenter& GetPresenter() { return m_presenter; }

    int DoModal();
    void accept() override;

private:
    void OnView();

    KMeasureDataPresenter m_presenter;
    QComboBox* m_name = nullptr;  // children
    QLabel* m_total = nullptr;
};
