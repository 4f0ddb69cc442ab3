#pragma once

#include <QDialog>

class PlotDlgPresenter;

// The plot dialog (3002) over its presenter: the plotter list, "设置..."
// and all pages or a page range.
class PlotDlg : public QDialog {
public:
    explicit PlotDlg(PlotDlgPresenter& presenter, QWidget* parent = nullptr);

    void accept() override;

private:
    // The plotter list and the radios as at opening.
    void Fill();

    PlotDlgPresenter& m_presenter;
    bool m_filling = false;
};
