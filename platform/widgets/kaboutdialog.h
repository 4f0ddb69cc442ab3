#pragma once

#include <QDialog>

class QLabel;

// A program's about box (template 100): the program icon, one line of text
// and the OK button (id 1), with the given caption.
class KAboutDialog : public QDialog {
public:
    static constexpr int kIdTemplate = 100;

    // An empty button text leaves the platform's own "OK".
    KAboutDialog(const QString& caption, const QString& text, const QString& buttonText, QWidget* parent);

    QLabel* GetTextLabel() const { return m_text; }

private:
    QLabel* m_text;  // a child
};
