/*
 * Builds the unit calculator's controls and binds each line edit to one string field of the
 * presenter through a member pointer kept in m_edits. Before the presenter works, ReadAll copies
 * every edit's text into its field. Afterwards, WriteAll copies the fields back and refreshes the
 * unit label. A radio's control id is the mode value itself: a click stores it in m_nMode, and the
 * constructor ticks the radio whose id equals the starting mode.
 */
#include "apps/layplan/widgets/kunitconvertdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KUnitConvertPresenter;

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Buttons are 26 pixels high and never auto-default, so only the button made default reacts to
// Enter typed in an edit.
QPushButton* Button(QDialog* dialog, int id, const char* text, int x, int y, int w) {
    auto* button = new QPushButton(Text(text), dialog);
    SetControlId(button, id);
    button->setGeometry(x, y, w, 26);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

KUnitConvertDlg::KUnitConvertDlg(KUnitConvertPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setWindowTitle(Text(P::kCaption));
    resize(500, 230);
    // Every edit must be made through AddEdit to join m_edits; an edit made any other way would
    // never be read or refreshed.
    QLineEdit* expression = AddEdit(P::kIdExpression, &P::m_strExpression, 14, 14, 220);
    QPushButton* equals = Button(this, P::kIdEquals, "=", 240, 13, 30);
    QLineEdit* result = AddEdit(P::kIdResult, &P::m_strResult, 276, 14, 130);
    // The result is read-only to the user, but WriteAll still fills it from m_strResult.
    result->setReadOnly(true);
    m_unitLabel = new QLabel(this);
    SetControlId(m_unitLabel, P::kIdUnitLabel);
    m_unitLabel->setGeometry(414, 14, 70, 24);

    AddRadio(P::kIdToYards, P::kToYardsText, 52);
    AddEdit(P::kIdLength, &P::m_strLength, 200, 52, 80);
    AddRadio(P::kIdFromYards, P::kFromYardsText, 84);
    AddEdit(P::kIdYards, &P::m_strYards, 200, 84, 80);
    AddRadio(P::kIdKnit, P::kKnitText, 116);
    AddEdit(P::kIdKnitLength, &P::m_strKnitLength, 200, 116, 64);
    AddEdit(P::kIdKnitWidth, &P::m_strKnitWidth, 270, 116, 64);
    AddEdit(P::kIdKnitWeight, &P::m_strKnitWeight, 340, 116, 64);
    AddEdit(P::kIdKnitLoss, &P::m_strKnitLoss, 410, 116, 64);
    AddRadio(P::kIdDown, P::kDownText, 148);
    AddEdit(P::kIdDownLength, &P::m_strDownLength, 200, 148, 64);
    AddEdit(P::kIdDownWidth, &P::m_strDownWidth, 270, 148, 64);

    // Compute takes id 1 and exit id 2. Compute is the default button, so Enter triggers accept,
    // which here recomputes instead of closing.
    QPushButton* compute = Button(this, 1, P::kComputeText, 320, 192, 75);
    compute->setDefault(true);
    QPushButton* exit = Button(this, 2, P::kExitText, 405, 192, 75);
    connect(compute, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(equals, &QPushButton::clicked, this, [this] { Compute(); });
    // Value edits recompute on every keystroke. textEdited fires only for user typing, not for
    // setText, so WriteAll refreshing these edits does not loop back into Compute.
    for (const Bound& bound : m_edits) {
        // The expression has its own handler below, and the read-only result is output only.
        if (bound.edit == expression || bound.edit == result) continue;
        connect(bound.edit, &QLineEdit::textEdited, this, [this] { Compute(); });
    }
    // The expression goes through EvaluateTyped rather than Compute, inside the same
    // read-then-write bracket.
    connect(expression, &QLineEdit::textEdited, this, [this] {
        ReadAll();
        m_presenter.EvaluateTyped();
        WriteAll();
    });
    // Before this, m_nMode must hold the id of one of the radios added above.
    FindControl<QRadioButton>(this, m_presenter.m_nMode)->setChecked(true);
    // Fills every edit and the label from the presenter's starting fields.
    WriteAll();
}

// The edit is a child of the dialog, so Qt deletes it. m_edits keeps only the pointer and the
// field it mirrors.
QLineEdit* KUnitConvertDlg::AddEdit(int id, std::string KUnitConvertPresenter::*field, int x,
                                    int y, int w) {
    auto* edit = new QLineEdit(this);
    SetControlId(edit, id);
    edit->setGeometry(x, y, w, 24);
    m_edits.push_back({edit, field});
    return edit;
}

QRadioButton* KUnitConvertDlg::AddRadio(int id, const char* text, int y) {
    auto* radio = new QRadioButton(Text(text), this);
    SetControlId(radio, id);
    radio->setGeometry(14, y, 180, 24);
    // The lambda captures id by value, so each radio writes its own id as the mode.
    connect(radio, &QRadioButton::clicked, this, [this, id] {
        m_presenter.m_nMode = id;
        Compute();
    });
    return radio;
}

void KUnitConvertDlg::ReadAll() {
    // Overwrites every bound field, including the result, with what the edits show now.
    for (const Bound& bound : m_edits) m_presenter.*bound.field = bound.edit->text().toStdString();
}

void KUnitConvertDlg::WriteAll() {
    for (const Bound& bound : m_edits) {
        const QString text = QString::fromStdString(m_presenter.*bound.field);
        // The edit being typed into keeps its cursor.
        if (bound.edit->text() != text) bound.edit->setText(text);
    }
    // The unit label is output only, so it is written here and never read back.
    m_unitLabel->setText(QString::fromStdString(m_presenter.m_strUnitLabel));
}

// The order matters: without ReadAll first, the presenter would compute from stale fields, and
// without WriteAll afterwards its results would stay unseen.
void KUnitConvertDlg::Compute() {
    ReadAll();
    m_presenter.Compute();
    WriteAll();
}

// "计算" computes and leaves the dialog open.
void KUnitConvertDlg::accept() { Compute(); }
