#pragma once

#include "drafttools/dialogs/kpatmeasurepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QCheckBox;
class QTableWidget;

// The piece measurement viewer over KPATMeasurePresenter: the list 4051 of
// the lengths per size and the check 4176 measuring without shrinkage; a
// double click on an item's row flips its sign.
class KPATMeasureDlg : public KBaseDialog {
public:
    explicit KPATMeasureDlg(QWidget* parent = nullptr);

    void SetLayer(KLayer* layer) { m_presenter.SetLayer(layer); }
    void SetFrame(KFrame* piece) { m_presenter.SetFrame(piece); }
    void SetMode(int mode) { m_presenter.SetMode(mode); }
    void AddMeasureItem(const KMeasureItem& item) { m_presenter.AddMeasureItem(item); }

    // OK at once, after the message, when a piece lies in no group.
    int DoModal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();

    KPATMeasurePresenter m_presenter;
    QTableWidget* m_list = nullptr;  // children
    QCheckBox* m_noShrink = nullptr;
};
