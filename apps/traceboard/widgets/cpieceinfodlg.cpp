/*
 * Builds the piece-information form from the presenter's fields and writes the edited values back
 * into those same fields on OK. The constructor opens the presenter before reading its fields, so
 * every control starts from the values the presenter holds after opening. Each control gets a
 * presenter id as its object name, and accept finds the controls again by those ids rather than
 * through stored pointers. The presenter's Apply then decides whether the dialog closes, and Run
 * builds the dialog on the stack and reports whether it ended with OK.
 */
#include "apps/traceboard/widgets/cpieceinfodlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "apps/traceboard/widgets/traceboarddialogbuttons.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using P = CPieceInfoPresenter;

// Turns the presenter's std::string fields into QStrings, reading their bytes as UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

CPieceInfoDlg::CPieceInfoDlg(KDLayer& layer, KDPattern& piece, std::vector<std::string>& groups,
                             QWidget* parent)
    : QDialog(parent), m_presenter(layer, piece, groups) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8("裁片信息"));
    setFont(KDialogFont::Song());
    // Open has to run before GetFields is read just below, because the controls are filled only
    // once, here in the constructor.
    m_presenter.Open();
    const P::Fields& fields = m_presenter.GetFields();

    auto* layout = new QFormLayout(this);
    auto* name = new KWiseWordEdit(this);
    SetControlId(name, P::kIdName);
    name->SetFileName(P::PhraseFile());
    name->setText(Text(fields.name));
    layout->addRow(QString::fromUtf8("裁片名称"), name);
    auto* count = new QLineEdit(Text(fields.count), this);
    SetControlId(count, P::kIdCount);
    layout->addRow(QString::fromUtf8("裁片数量"), count);
    auto* direction = new QComboBox(this);
    SetControlId(direction, P::kIdDirection);
    for (const char* item : P::kDirections) direction->addItem(QString::fromUtf8(item));
    // The combo entries follow the order of P::kDirections, so fields.direction is a position in
    // that list; accept stores the current index back in the same way.
    direction->setCurrentIndex(fields.direction);
    layout->addRow(QString::fromUtf8("方   向"), direction);
    auto* type = new QComboBox(this);
    SetControlId(type, P::kIdType);
    for (const char* item : P::kTypes) type->addItem(QString::fromUtf8(item));
    type->setCurrentIndex(fields.type);
    layout->addRow(QString::fromUtf8("裁片类型"), type);
    auto* group = new QComboBox(this);
    SetControlId(group, P::kIdGroup);
    // The combo is editable, so a group that is not in the presenter's list can be typed; accept
    // therefore keeps the text, not the index.
    group->setEditable(true);
    for (const std::string& item : m_presenter.GetGroups()) group->addItem(Text(item));
    // On an editable combo this sets the edit text even when fields.group matches none of the
    // entries.
    group->setCurrentText(Text(fields.group));
    layout->addRow(QString::fromUtf8("所属组"), group);
    auto* all = new QCheckBox(QString::fromUtf8("运用到全部"), this);
    SetControlId(all, P::kIdAll);
    layout->addRow(all);
    QDialogButtonBox* buttons = AddOkCancel(*this);
    layout->addRow(buttons);
}

// Every control is copied into the fields before Apply runs. When Apply returns false, the typed
// values stay in both the controls and the fields, and the dialog stays open.
void CPieceInfoDlg::accept() {
    P::Fields& fields = m_presenter.GetFields();
    fields.name = FindControl<QLineEdit>(this, P::kIdName)->text().toStdString();
    fields.count = FindControl<QLineEdit>(this, P::kIdCount)->text().toStdString();
    fields.direction = FindControl<QComboBox>(this, P::kIdDirection)->currentIndex();
    fields.type = FindControl<QComboBox>(this, P::kIdType)->currentIndex();
    fields.group = FindControl<QComboBox>(this, P::kIdGroup)->currentText().toStdString();
    fields.all = FindControl<QCheckBox>(this, P::kIdAll)->isChecked();
    if (!m_presenter.Apply()) return;
    QDialog::accept();
}

bool CPieceInfoDlg::Run(KDLayer& layer, KDPattern& piece, std::vector<std::string>& groups,
                        QWidget* parent) {
    // The dialog and its presenter live only for this call. Accepted comes back only when Apply
    // succeeded inside accept.
    CPieceInfoDlg dialog(layer, piece, groups, parent);
    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
}
