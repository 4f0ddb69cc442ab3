/*
 * Builds a two-row dialog for width and length; each row has a caption, a line edit and a unit
 * label, and both edits start from the presenter's texts. OK hands both texts to the presenter's
 * Accept. The dialog closes only when Accept returns true; otherwise it stays open with the
 * entries as typed.
 */
#include "apps/draftor/widgets/koutputsizedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apps/draftor/dialogs/koutputsizepresenter.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// Places the caption at x 16, the edit (named by the control id) at x 60 and 100 wide, and the
// unit at x 166, all at height y. Only the edit is returned; all three are owned by the dialog.
QLineEdit* Row(QDialog& dialog, const char* caption, int id, int y) {
    auto* label = new QLabel(QString::fromUtf8(caption), &dialog);
    label->setGeometry(16, y, 40, 22);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(60, y, 100, 22);
    auto* unit = new QLabel(QStringLiteral("毫米"), &dialog);
    unit->setGeometry(166, y, 40, 22);
    return edit;
}
}  // namespace

KOutputSizeDialog::KOutputSizeDialog(KOutputSizePresenter& presenter, QWidget* parent)
    : KBaseDialog(parent), m_presenter(presenter) {
    setWindowTitle(QString::fromUtf8(KOutputSizePresenter::kTitle));
    setObjectName(QString::number(KOutputSizePresenter::kTemplate));
    m_width = Row(*this, "宽度", KOutputSizePresenter::kIdWidth, 16);
    m_length = Row(*this, "长度", KOutputSizePresenter::kIdLength, 48);
    m_width->setText(QString::fromStdString(presenter.GetWidthText()));
    m_length->setText(QString::fromStdString(presenter.GetLengthText()));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(220, 16, 70, 24);
    // Makes Enter act as OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(220, 48, 70, 24);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(306, 88);
}

void KOutputSizeDialog::accept() {
    // A false result leaves the dialog open.
    if (m_presenter.Accept(m_width->text().toStdString(), m_length->text().toStdString())) {
        KBaseDialog::accept();
    }
}
