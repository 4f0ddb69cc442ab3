#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

// The masked entry of a document password: "文件密码", one field 1077
// "密码" that refuses a seventh GBK byte as it is typed and keeps the first
// six of a longer paste (three Chinese characters fill it), shown with its text selected and the focus
// in it. OK on an empty field keeps the dialog open.
class DraftorPasswordDialog : public QDialog {
public:
    static constexpr int kTemplate = 198;
    static constexpr int kFieldId = 1077;
    static constexpr int kMaxBytes = 6;

    explicit DraftorPasswordDialog(QWidget* parent = nullptr);

    std::string GetPassword() const;
    // Whether the text may be confirmed: not empty, at most 6 GBK bytes.
    static bool IsAcceptable(const std::string& text);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_field;
};
