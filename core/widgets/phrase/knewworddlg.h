#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

// Asks for a new phrase (edit 2018).
class KNewWordDlg : public QDialog {
public:
    explicit KNewWordDlg(QWidget* parent = nullptr);

    // The phrase typed, taken from the field by OK; empty at construction.
    const std::string& GetWord() const { return m_word; }
    void accept() override;

private:
    std::string m_word;
    QLineEdit* m_edit = nullptr;  // a child
};
