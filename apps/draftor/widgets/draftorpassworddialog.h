#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

// The masked entry of a document password: "文件密码", one field 1077
// "密码" of at most 6 GBK bytes, and OK, which an empty field keeps disabled.
class DraftorPasswordDialog : public QDialog {
public:
    static constexpr int kFieldId = 1077;
    static constexpr int kMaxBytes = 6;

    explicit DraftorPasswordDialog(QWidget* parent = nullptr);

    std::string GetPassword() const;
    // Whether the text may be confirmed: not empty, at most 6 GBK bytes.
    static bool IsAcceptable(const std::string& text);

    void accept() override;

private:
    void TextChanged();

    QLineEdit* m_field;
    QPushButton* m_ok;
};
