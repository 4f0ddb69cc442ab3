#include "apps/draftor/widgets/draftorpassworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/kcodepage.h"

DraftorPasswordDialog::DraftorPasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("文件密码"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::number(kFieldId));
    m_field->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("密码"), m_field);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_field, &QLineEdit::textChanged, this, [this] { TextChanged(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    TextChanged();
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

void DraftorPasswordDialog::TextChanged() {
    m_ok->setEnabled(IsAcceptable(GetPassword()));
}
