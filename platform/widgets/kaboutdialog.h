#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;

// A program's about box (template 100): the program icon, one line of text
// and the OK button (id 1), with the given caption.
class KAboutDialog : public QDialog {
public:
    static constexpr int kIdTemplate = 100;

    // An empty button text leaves the platform's own "OK"; a null icon
    // shows the program's icon (the application's window icon), or the
    // style's computer icon while it has none.
    KAboutDialog(const QString& caption, const QString& text, const QString& buttonText, QWidget* parent,
                 const QIcon& icon = QIcon());

    QLabel* GetTextLabel() const { return m_text; }
    QLabel* GetIconLabel() const { return m_icon; }

private:
    QLabel* m_text;  // children
    QLabel* m_icon;
};
