/*
 * Builds the material-estimate dialog over KEstimatePresenter: a size table with tick boxes and
 * counts, a piece-group combo feeding a piece table, four entry fields and increase and decrease
 * buttons. The presenter holds the data. FillSizes and FillPieces copy it into the tables, and
 * ReadTicks copies the ticks back before each presenter action. Increase and Decrease act on the
 * selected size rows and then refill the size table, while a change of group refills the piece
 * table. OK runs the computation on the current group and field texts.
 */
#include "apps/draftor/widgets/kestimatedlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>

#include "apps/draftor/widgets/draftordialogbuttons.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// A two-column, read-only table that selects whole rows and shares its width between the columns,
// tagged with the given control id.
QTableWidget* NewList(int id, const char* first, const char* second, QWidget* parent) {
    auto* list = new QTableWidget(0, 2, parent);
    SetControlId(list, id);
    list->setHorizontalHeaderLabels({QString::fromUtf8(first), QString::fromUtf8(second)});
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QLineEdit* NewEdit(int id, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    SetControlId(edit, id);
    return edit;
}

QPushButton* NewButton(int id, const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    SetControlId(button, id);
    return button;
}
}  // namespace

KEstimateDlg::KEstimateDlg(KLayer* layer, KSizeTable* sizes, const KLenUnit* unit, QWidget* parent)
    : KBaseDialog(parent), m_presenter(layer, sizes, unit) {
    setWindowTitle(QString::fromUtf8(KEstimatePresenter::kTitle));
    SetControlId(this, KEstimatePresenter::kTemplate);
    m_sizes = NewList(KEstimatePresenter::kIdSizes, "规格", "件数", this);
    m_group = new QComboBox(this);
    SetControlId(m_group, KEstimatePresenter::kIdGroup);
    // The group combo is filled and set to index 0 before the currentIndexChanged connection below
    // exists, so filling it does not run FillPieces; the constructor fills the pieces once at its
    // end instead.
    for (const std::string& choice : m_presenter.GroupChoices()) {
        m_group->addItem(QString::fromStdString(choice));
    }
    m_group->setCurrentIndex(0);
    m_pieces = NewList(KEstimatePresenter::kIdPieces, "裁片名称", "裁片数量", this);
    const KEstimatePresenter::Fields& fields = m_presenter.GetFields();
    m_width = NewEdit(KEstimatePresenter::kIdWidth, fields.width, this);
    m_utilisation = NewEdit(KEstimatePresenter::kIdUtilisation, fields.utilisation, this);
    m_weight = NewEdit(KEstimatePresenter::kIdWeight, fields.weight, this);
    m_loss = NewEdit(KEstimatePresenter::kIdLoss, fields.loss, this);
    auto* unitName = new QLabel(QString::fromStdString(m_presenter.GetUnitName()), this);
    SetControlId(unitName, KEstimatePresenter::kIdUnit);
    QPushButton* increase = NewButton(KEstimatePresenter::kIdIncrease, "增加", this);
    QPushButton* decrease = NewButton(KEstimatePresenter::kIdDecrease, "减少", this);
    const auto [ok, cancel] = MakeDialogButtons(*this, QStringLiteral("计算用料"));

    // Ticks are read back first because FillSizes rebuilds every row from the presenter, so ticks
    // the user changed would be lost without ReadTicks.
    connect(increase, &QPushButton::clicked, this, [this] {
        ReadTicks();
        m_presenter.Increase(SelectedRows());
        FillSizes();
    });
    connect(decrease, &QPushButton::clicked, this, [this] {
        ReadTicks();
        m_presenter.Decrease(SelectedRows());
        FillSizes();
    });
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { FillPieces(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("号型"), this), 0, 0);
    grid->addWidget(m_sizes, 1, 0, 5, 2);
    grid->addWidget(increase, 6, 0);
    grid->addWidget(decrease, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("裁片组"), this), 0, 2);
    grid->addWidget(m_group, 0, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("裁片列表"), this), 1, 2);
    grid->addWidget(m_pieces, 2, 2, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("排料幅宽"), this), 7, 0);
    grid->addWidget(m_width, 7, 1);
    grid->addWidget(unitName, 7, 2);
    grid->addWidget(new QLabel(QStringLiteral("面料利用率"), this), 8, 0);
    grid->addWidget(m_utilisation, 8, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 8, 2);
    grid->addWidget(new QLabel(QStringLiteral("克重"), this), 9, 0);
    grid->addWidget(m_weight, 9, 1);
    grid->addWidget(new QLabel(QStringLiteral("克/平方米"), this), 9, 2);
    grid->addWidget(new QLabel(QStringLiteral("损耗"), this), 10, 0);
    grid->addWidget(m_loss, 10, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 10, 2);
    grid->addWidget(ok, 9, 4);
    grid->addWidget(cancel, 10, 4);
    resize(520, 420);
    // The tables are filled only after the layout exists; the pieces come from the group at index
    // 0.
    FillSizes();
    FillPieces();
}

void KEstimateDlg::FillSizes() {
    const std::vector<KEstimatePresenter::SizeRow>& rows = m_presenter.GetSizes();
    // setRowCount trims or extends the table and every row then gets fresh items, so nothing from
    // an earlier fill survives; only the name cell carries a tick box.
    m_sizes->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* name = new QTableWidgetItem(QString::fromStdString(rows[i].name));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        name->setCheckState(rows[i].ticked ? Qt::Checked : Qt::Unchecked);
        m_sizes->setItem(static_cast<int>(i), 0, name);
        m_sizes->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::number(rows[i].count)));
    }
}

void KEstimateDlg::FillPieces() {
    // Piece rows are looked up by the group's text, not its index; a combo with no items gives
    // empty text.
    const auto rows = m_presenter.PieceRows(m_group->currentText().toStdString());
    m_pieces->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        m_pieces->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(rows[i].name)));
        m_pieces->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::number(rows[i].count)));
    }
}

void KEstimateDlg::ReadTicks() {
    std::vector<KEstimatePresenter::SizeRow>& rows = m_presenter.GetSizes();
    // Stops at the shorter of the table and the presenter's rows, taking table row i to be
    // presenter row i.
    for (int i = 0; i < m_sizes->rowCount() && i < static_cast<int>(rows.size()); ++i) {
        rows[static_cast<size_t>(i)].ticked = m_sizes->item(i, 0)->checkState() == Qt::Checked;
    }
}

std::vector<int> KEstimateDlg::SelectedRows() const {
    // A set sorts the rows ascending and drops repeats, e.g. rows picked 3 then 1 give {1, 3}.
    std::set<int> rows;
    for (const QModelIndex& index : m_sizes->selectionModel()->selectedRows()) {
        rows.insert(index.row());
    }
    return std::vector<int>(rows.begin(), rows.end());
}

void KEstimateDlg::accept() {
    // Ticks are read back so Compute sees them; the four fields go to the presenter as raw text in
    // the order width, utilisation, weight, loss, and parsing them is left to the presenter.
    ReadTicks();
    m_presenter.Compute(m_group->currentText().toStdString(),
                        {m_width->text().toStdString(), m_utilisation->text().toStdString(),
                         m_weight->text().toStdString(), m_loss->text().toStdString()});
    // The dialog stays open: it closes with Cancel only.
}
