/*
 * Builds the measurement naming dialog and runs it over its presenter. DoModal has the presenter
 * initialise, then loads the caption, the name list, the current name and the total into the
 * controls. OK hands the edited name to the presenter, which decides whether the dialog may close.
 * The view button opens a measurement viewer on copies of the presenter's data type and items.
 */
#include "drafttools/widgets/kmeasuredatadlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "drafttools/widgets/kmeasureviewdlg.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KMeasureDataPresenter;

KMeasureDataDlg::KMeasureDataDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(330, 130);
    auto* nameLabel = new QLabel(QString::fromUtf8(P::kNameLabel), this);
    nameLabel->setGeometry(10, 14, 70, 22);
    m_name = new QComboBox(this);
    SetControlId(m_name, P::kIdName);
    m_name->setEditable(true);
    m_name->setGeometry(84, 12, 120, 24);
    auto* totalLabel = new QLabel(QString::fromUtf8(P::kTotalLabel), this);
    totalLabel->setGeometry(10, 48, 70, 22);
    m_total = new QLabel(this);
    SetControlId(m_total, P::kIdTotal);
    m_total->setGeometry(84, 48, 120, 22);
    const struct {
        int id;
        const char* text;
        int y;
    } buttons[] = {{1, P::kOkText, 10}, {2, "取消", 44}, {P::kIdView, P::kViewText, 78}};
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text), this);
        SetControlId(button, entry.id);
        button->setGeometry(214, entry.y, 106, 28);
        button->setAutoDefault(entry.id == 1);
        button->setDefault(entry.id == 1);
    }
    connect(FindControl<QPushButton>(this, 1), &QPushButton::clicked, this, &QDialog::accept);
    connect(FindControl<QPushButton>(this, 2), &QPushButton::clicked, this, &QDialog::reject);
    connect(FindControl<QPushButton>(this, P::kIdView), &QPushButton::clicked, this, [this] { OnView(); });
}

int KMeasureDataDlg::DoModal() {
    // OnInitDialog runs before any getter, so the caption, names, name and total read below are
    // the initialised ones.
    m_presenter.OnInitDialog();
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    // The list is cleared first so that a second DoModal does not duplicate the names.
    m_name->clear();
    for (const std::string& name : m_presenter.GetNames()) {
        m_name->addItem(QString::fromStdString(name));
    }
    m_name->setEditText(QString::fromStdString(m_presenter.GetVarName()));
    m_total->setText(QString::fromStdString(m_presenter.GetTotal()));
    return KDialogRunner::Exec(*this);
}

void KMeasureDataDlg::OnView() {
    KMeasureViewDlg viewer(nullptr);
    // The viewer edits copies, and changes reach this presenter only when it is accepted, so
    // cancelling the viewer leaves the items as they were.
    viewer.m_presenter.m_nDataType = m_presenter.GetDataType();
    viewer.m_presenter.m_items = m_presenter.GetItems();
    if (viewer.DoModal() == QDialog::Accepted) {
        m_presenter.GetItems() = viewer.m_presenter.m_items;
    }
}

void KMeasureDataDlg::accept() {
    // When OnOK returns false the dialog stays open.
    if (m_presenter.OnOK(m_name->currentText().toStdString())) {
        KBaseDialog::accept();
    }
}
