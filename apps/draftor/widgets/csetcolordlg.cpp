/*
 * Keeps two colours: the committed one, read by GetColor, and the one the button shows. SetColor
 * sets both, and a pick in the colour dialog changes only the button's. accept copies the button's
 * colour into the committed one, so after a cancel GetColor still returns what SetColor set.
 */
#include "apps/draftor/widgets/csetcolordlg.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CSetColorDlg::CSetColorDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("225"));
    setWindowTitle(QStringLiteral("设置颜色"));
    auto* layout = new QVBoxLayout(this);
    m_button = new QPushButton(QStringLiteral("颜色"), this);
    m_button->setObjectName(QString::number(kIdColor));
    layout->addWidget(m_button);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &CSetColorDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSetColorDlg::reject);
    connect(m_button, &QPushButton::clicked, this, [this] { ChooseColor(); });
}

void CSetColorDlg::SetColor(const QColor& color) {
    m_color = color;
    SetButtonColor(color);
}

// The button's icon is a 24 by 12 swatch filled with the colour, drawn again at each call.
void CSetColorDlg::SetButtonColor(const QColor& color) {
    m_buttonColor = color;
    QPixmap swatch(24, 12);
    swatch.fill(color);
    m_button->setIcon(swatch);
}

void CSetColorDlg::ChooseColor() {
    const QColor chosen = QColorDialog::getColor(m_buttonColor, this, QStringLiteral("颜色"));
    // A colour dialog closed without a choice returns an invalid colour, which leaves the button
    // as it was.
    if (chosen.isValid()) {
        SetButtonColor(chosen);
    }
}

void CSetColorDlg::accept() {
    m_color = m_buttonColor;
    QDialog::accept();
}
