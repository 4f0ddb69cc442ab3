#include "apps/draftor/widgets/draftorpassworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "platform/text/kcodepage.h"

namespace {
// Refuses any text beyond six GBK bytes or outside GBK, so the edit never
// holds what the header's field cannot.
class GbkByteLimit : public QValidator {
public:
    GbkByteLimit(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}
    State validate(QString& input, int&) const override {
        const int bytes = KCodePage::GbkLength(input.toStdString());
        return bytes >= 0 && bytes <= m_maxBytes ? Acceptable : Invalid;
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
    return bytes > 0 && bytes <= kMaxBytes;
}

void DraftorPasswordDialog::accept() {
    if (IsAcceptable(GetPassword())) {
        QDialog::accept();
    }
}

void DraftorPasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_field->selectAll();
    m_field->setFocus();
}
