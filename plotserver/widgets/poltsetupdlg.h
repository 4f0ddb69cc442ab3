#pragma once

#include <QDialog>

#include <array>

class PoltSetupPresenter;
class QComboBox;

// The plotter setup dialog (3000) over its presenter: controls under their
// ids, the short and the full form, Ctrl+P for the device name.
class PoltSetupDlg : public QDialog {
public:
    explicit PoltSetupDlg(PoltSetupPresenter& presenter, QWidget* parent = nullptr);

    void accept() override;
    // Full form when true.
    void ShowForm(bool full);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadControls();
    void WriteControls();
    void OnPlotterChanged(int index);

    PoltSetupPresenter& m_presenter;
    // The text-size row lies below the short form's edge: shown with the full
    // form only. Children.
    std::array<QWidget*, 3> m_fontRow{};
    int m_fullHeight = 0;
    bool m_writing = false;
};
