/*
 * Lays out the one-value formula dialog at fixed pixel positions and keeps its controls in step
 * with the presenter's formula row. The formula edit, the "=" button, the result edit and the
 * default-formula list each write into the presenter or its row, then either set the result text
 * directly or call ShowRow. ShowRow syncs the row view, places it where the hidden placeholder
 * label sits, and may widen the dialog. OnInitDialog must run before the dialog shows, which
 * DoModal does.
 */
#include "drafttools/widgets/kformuladlg.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "drafttools/widgets/kformularowview.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using P = KFormulaPresenter;
// Design width of the result edit; the constructor compares the font's edit width with it to
// decide how far the dialog grows.
constexpr int kResultWidth = 86;
}  // namespace

KFormulaDlg::KFormulaDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    // The result shows a value whole; where the font needs more room the
    // dialog grows by it on the right.
    const int grow = std::max(0, KDialogFont::EditWidth(font()) - kResultWidth);
    // With an edit width of 100, grow is 14: the dialog opens 444 wide, and the result,
    // placeholder, OK and Cancel move or widen by the same 14. A width under 86 gives no growth.
    resize(430 + grow, 150);

    m_name = PlaceControl(P::kIdName, {10, 12, 60, 20}, new QLabel(QString::fromUtf8(P::kNameText), this));
    m_formula = PlaceControl(P::kIdFormula, {75, 10, 225, 22}, new QLineEdit(this));
    m_equal = PlaceControl(P::kIdEqual, {305, 10, 24, 22}, new QPushButton(QStringLiteral("="), this));
    m_result = PlaceControl(P::kIdResult, {334, 10, kResultWidth + grow, 22}, new QLineEdit(this));
    m_place = PlaceControl(P::kIdPlace, {10, 42, 410 + grow, 20},
                           new QLabel(QStringLiteral("公式位置"), this));
    // The label is never shown; its position and width only mark where ShowRow lays out the row's
    // item controls.
    m_place->hide();
    PlaceControl(P::kIdDefaultLabel, {10, 76, 60, 20}, new QLabel(QStringLiteral("常用公式"), this));
    m_defaults = PlaceControl(P::kIdDefaults, {75, 74, 225, 22}, new QComboBox(this));
    PlaceControl(P::kIdInput, {305, 76, 60, 20}, new QLabel(QStringLiteral(" 输  入"), this));
    m_ok = PlaceControl(kIdOk, {260 + grow, 114, 75, 26}, new QPushButton(QStringLiteral("确定"), this));
    m_cancel = PlaceControl(kIdCancel, {345 + grow, 114, 75, 26}, new QPushButton(QStringLiteral("取消"), this));
    // Only OK is the default button, so Enter in an edit accepts the dialog even after "=" has had
    // focus.
    m_equal->setAutoDefault(false);
    m_ok->setDefault(true);

    // Built after setFont so its number edits are sized from the dialog font, and after the
    // controls, since its callback runs ShowRow, which touches them.
    m_rowView = std::make_unique<KFormulaRowView>(this, m_presenter.GetRow(), [this] { ShowRow(); });

    // Each keystroke recomputes the result from the edit text; ShowRow is not called here, so the
    // item row is not synced on this path.
    connect(m_formula, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_presenter.GetRow().SetFormula(text.toStdString());
        m_presenter.GetRow().RefreshResult();
        m_result->setText(QString::fromStdString(m_presenter.GetRow().GetResult()));
    });
    // The whole edit text is copied into the row first, because OnEqual works on the row's stored
    // formula.
    connect(m_equal, &QPushButton::clicked, this, [this] {
        m_presenter.GetRow().SetFormula(m_formula->text().toStdString());
        m_presenter.OnEqual();
        m_result->setText(QString::fromStdString(m_presenter.GetRow().GetResult()));
    });
    connect(m_result, &QLineEdit::editingFinished, this, [this] {
        // The row is reshown only when the row reports that the typed result changed something.
        if (m_presenter.GetRow().OnResultTyped(m_result->text().toStdString())) {
            ShowRow();
        }
    });
    // The list takes a typed formula as well: as a chosen entry once typed.
    m_defaults->setEditable(true);
    // NoInsert keeps typed text out of the list items, and the missing completer stops a typed
    // prefix from turning into a stored entry.
    m_defaults->setInsertPolicy(QComboBox::NoInsert);
    m_defaults->setCompleter(nullptr);
    connect(m_defaults, &QComboBox::activated, this, [this](int index) {
        // Clearing the flag keeps a later editingFinished from sending the chosen entry's text a
        // second time, as a typed formula.
        m_defaultTyped = false;
        m_presenter.OnDefaultSelected(index);
        ShowRow();
        m_formula->setFocus();
    });
    connect(m_defaults->lineEdit(), &QLineEdit::textEdited, this, [this] { m_defaultTyped = true; });
    // editingFinished fires on Enter and on focus loss. The flag limits this to real typing, and
    // trimming means "  a+b " is sent as "a+b" while blanks send nothing.
    connect(m_defaults->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const std::string typed = m_defaults->currentText().trimmed().toStdString();
        if (m_defaultTyped && !typed.empty()) {
            m_presenter.OnDefaultTyped(typed);
            ShowRow();
        }
        m_defaultTyped = false;
    });
    connect(m_ok, &QPushButton::clicked, this, &KFormulaDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &KFormulaDlg::reject);
}

KFormulaDlg::~KFormulaDlg() = default;

// The presenter and the controls are filled before the runner starts, so the dialog never shows
// stale values.
int KFormulaDlg::DoModal() {
    OnInitDialog();
    return KDialogRunner::Exec(*this);
}

// Presenter first, because the caption, defaults, name and row are all read from it. Index -1
// leaves the editable list empty rather than showing the first default.
void KFormulaDlg::OnInitDialog() {
    m_presenter.OnInitDialog();
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    m_defaults->clear();
    for (const KData& formula : m_presenter.GetDefaults()) {
        m_defaults->addItem(QString::fromStdString(formula.GetData()));
    }
    m_defaults->setCurrentIndex(-1);
    m_name->setText(QString::fromStdString(m_presenter.GetName()));
    ShowRow();
    m_formula->setFocus();
    // Selecting everything lets the first keystroke replace the whole initial formula.
    m_formula->selectAll();
}

void KFormulaDlg::CreateFormula(const std::string& formula) {
    m_presenter.GetRow().CreateFormula(formula);
    ShowRow();
}

// When Sync made new controls, HitFormulaWidth answers how much wider the placeholder must be; any
// answer of 0 or more widens the dialog before the controls are placed at the placeholder's
// position.
void KFormulaDlg::ShowRow() {
    KFormulaRow& row = m_presenter.GetRow();
    if (m_rowView->Sync()) {
        const int extra = row.GetItems().HitFormulaWidth(m_place->width());
        if (extra >= 0) {
            ExpandDlg(extra);
        }
        m_rowView->Place(m_place->pos());
    }
    // The edit is set only when its text differs, so a formula that is already up to date keeps
    // its cursor and selection.
    if (m_formula->text().toStdString() != row.GetFormula()) {
        m_formula->setText(QString::fromStdString(row.GetFormula()));
    }
    m_result->setText(QString::fromStdString(row.GetResult()));
}

// "=" and the result move right by the full extra, while OK and Cancel move by half. With extra
// 30, OK moves 15; with extra 7, integer division moves it 3. The formula edit, placeholder and
// list widen by the full amount.
void KFormulaDlg::ExpandDlg(int extra) {
    auto shift = [](QWidget* control, int dx) { control->move(control->x() + dx, control->y()); };
    auto widen = [](QWidget* control, int dx) { control->resize(control->width() + dx, control->height()); };
    shift(m_equal, extra);
    shift(m_result, extra);
    shift(m_ok, extra / 2);
    shift(m_cancel, extra / 2);
    widen(m_formula, extra);
    widen(m_place, extra);
    widen(m_defaults, extra);
    resize(width() + extra, height());
}

void KFormulaDlg::accept() {
    // The edit text is copied first, so OnOK judges what is shown. When OnOK answers false, the
    // dialog stays open.
    m_presenter.GetRow().SetFormula(m_formula->text().toStdString());
    if (m_presenter.OnOK()) {
        KBaseDialog::accept();
    }
}
