/*
 * Builds the two-row formula dialog and keeps each row's controls in step with the KFormulaRow
 * that KFormula2Presenter gives for row 1 or 2. Typing a formula recomputes its result at once,
 * "=" calls OnEqual, and a typed result goes to OnResultTyped. Each row's KFormulaRowView draws
 * the row's items in the space of the hidden place label, and ShowRow widens the whole dialog when
 * those items need more room. The input button opens one shared default list over its row's place;
 * choosing from it or dismissing it shows that row's view again.
 */
#include "drafttools/widgets/kformula2dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

#include "drafttools/base/kformulapresenter.h"
#include "drafttools/widgets/kformularowview.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using Formula2P = KFormula2Presenter;
// Starting height only; OnInput resets the height to the list's size hint.
constexpr int kListHeight = 200;
constexpr int kResultWidth = 86;

// The shared default list, which tells when its pop-up closes, chosen or not.
class KDefaultList : public QComboBox {
public:
    KDefaultList(QWidget* parent, std::function<void()> closed)
        : QComboBox(parent), m_closed(std::move(closed)) {}
    // hidePopup runs whether the user picked an entry or dismissed the pop-up, so CloseList hides
    // the list in both cases.
    void hidePopup() override {
        QComboBox::hidePopup();
        m_closed();
    }

private:
    std::function<void()> m_closed;
};

// Control ids of one row; kRowIds[0] is for row 1 and kRowIds[1] for row 2.
struct RowIds {
    int name, formula, equal, result, input, place;
};
constexpr RowIds kRowIds[2] = {
    {Formula2P::kIdName1, Formula2P::kIdFormula1, Formula2P::kIdEqual1, Formula2P::kIdResult1, Formula2P::kIdInput1, Formula2P::kIdPlace1},
    {Formula2P::kIdName2, Formula2P::kIdFormula2, Formula2P::kIdEqual2, Formula2P::kIdResult2, Formula2P::kIdInput2, Formula2P::kIdPlace2},
};
}  // namespace

KFormula2Dlg::KFormula2Dlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, Formula2P::kIdDialog);
    setWindowTitle(QString::fromUtf8(KFormulaPresenter::kCaption));
    setFont(KDialogFont::Song());
    // The results show a value whole; where the font needs more room the
    // dialog grows by it on the right.
    const int grow = std::max(0, KDialogFont::EditWidth(font()) - kResultWidth);
    // With an EditWidth of 100 px, grow is 14: the dialog is 444 px wide, each result 100 px, the
    // place labels and list 359 px, and OK and Cancel sit 14 px further right.
    resize(430 + grow, 170);

    for (int r = 1; r <= 2; ++r) {
        Row& row = At(r);
        const RowIds& ids = kRowIds[r - 1];
        // Rows are 62 px apart: row 1 starts at y 10, row 2 at y 72.
        const int top = 10 + (r - 1) * 62;
        row.name = PlaceControl(ids.name, {10, top + 2, 60, 20},
                         new QLabel(QString::fromUtf8(KFormulaPresenter::kNameText), this));
        row.formula = PlaceControl(ids.formula, {75, top, 225, 22}, new QLineEdit(this));
        row.equal = PlaceControl(ids.equal, {305, top, 24, 22}, new QPushButton(QStringLiteral("="), this));
        row.result = PlaceControl(ids.result, {334, top, kResultWidth + grow, 22}, new QLineEdit(this));
        row.input = PlaceControl(ids.input, {10, top + 30, 60, 22},
                          new QPushButton(QStringLiteral(" 输  入"), this));
        row.place = PlaceControl(ids.place, {75, top + 31, 345 + grow, 20},
                                 new QLabel(QStringLiteral("公式位置"), this));
        // The label only marks the area where the row's items are drawn.
        row.place->hide();
        // Only OK is the default button, so Enter in an edit accepts rather than pressing "=" or
        // the input button.
        row.equal->setAutoDefault(false);
        row.input->setAutoDefault(false);
        row.input->setFlat(true);
        // The view calls back ShowRow for its own row when it needs the row redrawn.
        row.view = std::make_unique<KFormulaRowView>(this, m_presenter.GetRow(r), [this, r] { ShowRow(r); });

        // textEdited fires only on user typing, not on setText, so the updates in ShowRow don't
        // recompute the result again.
        connect(row.formula, &QLineEdit::textEdited, this, [this, r](const QString& text) {
            KFormulaRow& model = m_presenter.GetRow(r);
            model.SetFormula(text.toStdString());
            model.RefreshResult();
            At(r).result->setText(QString::fromStdString(model.GetResult()));
        });
        connect(row.equal, &QPushButton::clicked, this, [this, r] {
            // The edit's current text goes into the model first, so OnEqual works on what is
            // shown.
            m_presenter.GetRow(r).SetFormula(At(r).formula->text().toStdString());
            m_presenter.OnEqual(r);
            At(r).result->setText(QString::fromStdString(m_presenter.GetRow(r).GetResult()));
        });
        connect(row.result, &QLineEdit::editingFinished, this, [this, r] {
            if (m_presenter.GetRow(r).OnResultTyped(At(r).result->text().toStdString())) {
                ShowRow(r);
            }
        });
        connect(row.input, &QPushButton::clicked, this, [this, r] { OnInput(r); });
    }
    // Starts at row 1's place line (y 41 = 10 + 31); OnInput moves it over whichever row asks.
    m_defaults = PlaceControl(Formula2P::kIdDefaults, {75, 41, 345 + grow, kListHeight},
                       new KDefaultList(this, [this] { CloseList(); }));
    m_defaults->hide();
    connect(m_defaults, &QComboBox::activated, this, [this](int index) {
        m_presenter.OnDefaultSelected(index);
        // Redraws the row that opened the list, then closes it; a second CloseList after hidePopup
        // does nothing.
        ShowRow(m_presenter.GetListRow());
        CloseList();
    });

    m_ok = PlaceControl(kIdOk, {260 + grow, 136, 75, 26}, new QPushButton(QStringLiteral("确定"), this));
    m_cancel = PlaceControl(kIdCancel, {345 + grow, 136, 75, 26}, new QPushButton(QStringLiteral("取消"), this));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &KFormula2Dlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &KFormula2Dlg::reject);
}

KFormula2Dlg::~KFormula2Dlg() = default;

int KFormula2Dlg::DoModal() {
    OnInitDialog();
    return KDialogRunner::Exec(*this);
}

// The presenter initialises first, so the caption, names and rows come from its new state.
void KFormula2Dlg::OnInitDialog() {
    m_presenter.OnInitDialog();
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    for (int r = 1; r <= 2; ++r) {
        At(r).name->setText(QString::fromStdString(m_presenter.GetName(r)));
        ShowRow(r);
    }
    At(1).formula->setFocus();
    At(1).formula->selectAll();
}

void KFormula2Dlg::ShowRow(int r) {
    Row& row = At(r);
    KFormulaRow& model = m_presenter.GetRow(r);
    if (row.view->Sync()) {
        // A result of zero or more is the extra width the items need beyond the place label.
        const int extra = model.GetItems().HitFormulaWidth(row.place->width());
        if (extra >= 0) {
            ExpandDlg(extra);
        }
        for (int other = 1; other <= 2; ++other) {
            // Both views are placed again, not only this row's, since ExpandDlg resizes both rows.
            At(other).view->Place(At(other).place->pos());
        }
    }
    // The formula edit is rewritten only when its text differs from the model's.
    if (row.formula->text().toStdString() != model.GetFormula()) {
        row.formula->setText(QString::fromStdString(model.GetFormula()));
    }
    row.result->setText(QString::fromStdString(model.GetResult()));
}

// The formula edits and place labels widen by extra, and "=" and the result move right by it. OK
// and Cancel move by half: with extra 40 the dialog grows 40 px and the buttons move 20 px.
void KFormula2Dlg::ExpandDlg(int extra) {
    auto shift = [](QWidget* control, int dx) { control->move(control->x() + dx, control->y()); };
    auto widen = [](QWidget* control, int dx) { control->resize(control->width() + dx, control->height()); };
    for (Row& row : m_rows) {
        shift(row.equal, extra);
        shift(row.result, extra);
        widen(row.formula, extra);
        widen(row.place, extra);
    }
    shift(m_ok, extra / 2);
    shift(m_cancel, extra / 2);
    widen(m_defaults, extra);
    resize(width() + extra, height());
}

void KFormula2Dlg::OnInput(int r) {
    // Nothing opens when the presenter refuses.
    if (!m_presenter.OnInputClicked(r)) {
        return;
    }
    m_defaults->clear();
    for (const KData& formula : m_presenter.GetDefaults()) {
        m_defaults->addItem(QString::fromStdString(formula.GetData()));
    }
    // No entry starts selected, so activated comes only from an entry the user picks.
    m_defaults->setCurrentIndex(-1);
    const QLabel* place = At(r).place;
    m_defaults->setGeometry(place->x(), place->y(), place->width(), m_defaults->sizeHint().height());
    // The row's item view is hidden while the list covers its place.
    At(r).view->SetVisible(false);
    m_defaults->show();
    m_defaults->raise();
    m_defaults->showPopup();
}

void KFormula2Dlg::CloseList() {
    // Both the pop-up's closing and a chosen entry call this, so the second call returns here.
    if (!m_defaults->isVisible()) {
        return;
    }
    m_defaults->hide();
    At(m_presenter.GetListRow()).view->SetVisible(true);
}

void KFormula2Dlg::accept() {
    for (int r = 1; r <= 2; ++r) {
        // The edits' current text goes into both rows before OnOK validates them; if OnOK refuses,
        // the dialog stays open.
        m_presenter.GetRow(r).SetFormula(At(r).formula->text().toStdString());
    }
    if (m_presenter.OnOK()) {
        KBaseDialog::accept();
    }
}
