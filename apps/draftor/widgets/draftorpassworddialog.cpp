/*
 * Builds the password dialog and caps its field at kMaxBytes GBK bytes in two places: the
 * validator trims input as it arrives, and accept() refuses empty or over-long text. The field
 * echoes as a password. OK and Cancel sit in a button box with the names 1 and 2. The field is
 * reselected and focused each time the dialog is shown.
 */
#include "apps/draftor/widgets/draftorpassworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "platform/text/kcodepage.h"

namespace {
// Keeps the edit within six GBK bytes: what does not fit is cut from the end
// of what was just typed or pasted (the text before the cursor), so a paste
// of seven bytes keeps six; text outside GBK is refused.
class GbkByteLimit : public QValidator {
public:
    GbkByteLimit(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}
    // Text outside GBK is refused outright, and text within the limit passes unchanged.
    State validate(QString& input, int& pos) const override {
        const int bytes = KCodePage::GbkLength(input.toStdString());
        if (bytes < 0) return Invalid;
        if (bytes <= m_maxBytes) return Acceptable;
        const QString after = input.mid(pos);
        // The text after the cursor is kept whole, so if that part alone is over the limit, the
        // edit is refused.
        int kept = KCodePage::GbkLength(after.toStdString());
        if (kept > m_maxBytes) return Invalid;
        int keep = 0;  // characters kept before the cursor
        // Characters before the cursor are kept from the start for as long as they fit. Example: a
        // paste making "abcdxyz" with the cursor at 7 keeps "abcdxy" and puts the cursor at 6.
        // Typing g after c in "abcdef" gives "abcgdef" with the cursor at 4; only "abc" fits
        // before "def", so the new g is dropped.
        while (keep < pos) {
            const int one = KCodePage::GbkLength(QString(input[keep]).toStdString());
            if (one < 0 || kept + one > m_maxBytes) break;
            kept += one;
            ++keep;
        }
        input = input.left(keep) + after;
        // The cursor moves to the end of the kept part, so the next character typed goes there.
        pos = keep;
        return Acceptable;
    }

private:
    int m_maxBytes;
};
}  // namespace

DraftorPasswordDialog::DraftorPasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("文件密码"));
    setObjectName(QString::number(kTemplate));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::number(kFieldId));
    m_field->setEchoMode(QLineEdit::Password);
    // The validator is parented to the field and is destroyed with it.
    m_field->setValidator(new GbkByteLimit(kMaxBytes, m_field));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("密码"), m_field);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::string DraftorPasswordDialog::GetPassword() const {
    return m_field->text().toStdString();
}

bool DraftorPasswordDialog::IsAcceptable(const std::string& text) {
    const int bytes = KCodePage::GbkLength(text);
    // A length of zero catches the empty field and a negative length catches text outside GBK, so
    // OK does nothing for either.
    return bytes > 0 && bytes <= kMaxBytes;
}

void DraftorPasswordDialog::accept() {
    // Without an acceptable password, the dialog just stays open and shows no message.
    if (IsAcceptable(GetPassword())) {
        QDialog::accept();
    }
}

void DraftorPasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_field->selectAll();
    m_field->setFocus();
}
