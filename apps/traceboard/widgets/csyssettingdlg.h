#pragma once

#include <QDialog>

class QPushButton;

// "系统设置": the view colour under "系统颜色"; the colour button opens a
// colour chooser, OK keeps the colour.
class CSysSettingDlg : public QDialog {
public:
    static constexpr int kIdDialog = 148;
    static constexpr int kIdColour = 1036;

    // The colour as 0xBBGGRR.
    explicit CSysSettingDlg(unsigned colour, QWidget* parent = nullptr);
    unsigned GetColour() const { return m_colour; }

    // The dialog through the dialog runner; on OK the colour is stored.
    static bool Run(unsigned& colour, QWidget* parent);

private:
    void ShowColour();

    unsigned m_colour;
    QPushButton* m_button = nullptr;
};
