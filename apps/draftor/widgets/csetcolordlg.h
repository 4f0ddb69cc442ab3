#pragma once

#include <QColor>
#include <QDialog>

class QPushButton;

// "设置颜色" (225): one colour button (1031 "颜色") that shows the colour and
// lets the user pick another; OK (1) keeps the button's colour, Cancel (2)
// the one the dialog was opened with.
class CSetColorDlg : public QDialog {
public:
    static constexpr int kIdColor = 1031;

    explicit CSetColorDlg(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor GetColor() const { return m_color; }
    // What the button shows now.
    QColor GetButtonColor() const { return m_buttonColor; }
    void SetButtonColor(const QColor& color);

    void accept() override;

private:
    void ChooseColor();

    QColor m_color = Qt::black;
    QColor m_buttonColor = Qt::black;
    QPushButton* m_button = nullptr;  // child
};
