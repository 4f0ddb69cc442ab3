/*
 * Implements the display dialog over KIllusionPresenter: a combo of choices and a one-column check
 * list that Fill rebuilds from the presenter's rows for the current choice. The list refills when
 * the user activates a choice, and the constructor fills it once. On OK the ticks are collected
 * row by row and handed back with the choice index, and then the dialog closes.
 */
#include "apps/draftor/widgets/killusiondlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "apps/draftor/widgets/draftordialogbuttons.h"
#include "platform/widgets/kcontrolid.h"

KIllusionDlg::KIllusionDlg(KLayer* layer, KPattern* piece, QWidget* parent)
    : KBaseDialog(parent), m_presenter(layer, piece) {
    setWindowTitle(QString::fromUtf8(KIllusionPresenter::kTitle));
    SetControlId(this, KIllusionPresenter::kTemplate);
    m_choice = new QComboBox(this);
    SetControlId(m_choice, KIllusionPresenter::kIdChoice);
    // activated is emitted only on user action, so neither filling nor setCurrentIndex(0) refills
    // the list; the constructor calls Fill itself.
    for (const std::string& choice : m_presenter.Choices()) {
        m_choice->addItem(QString::fromStdString(choice));
    }
    m_choice->setCurrentIndex(0);
    m_list = new QTableWidget(0, 1, this);
    SetControlId(m_list, KIllusionPresenter::kIdList);
    m_list->setHorizontalHeaderLabels({QString::fromUtf8(KIllusionPresenter::kColumn)});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_choice, &QComboBox::activated, this, [this] { Fill(); });

    const auto [ok, cancel] = MakeDialogButtons(*this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_choice);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(260, 280);
    Fill();
}

void KIllusionDlg::Fill() {
    // The rows follow the current index; a combo with no choices passes -1 as it stands.
    const std::vector<KIllusionPresenter::Row> rows = m_presenter.Rows(m_choice->currentIndex());
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QTableWidgetItem(QString::fromStdString(rows[i].text));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(rows[i].ticked ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(Qt::AlignCenter);
        m_list->setItem(static_cast<int>(i), 0, item);
    }
}

void KIllusionDlg::accept() {
    std::vector<bool> ticks;
    // Ticks are gathered in row order, so tick i belongs to row i of the last Fill.
    for (int i = 0; i < m_list->rowCount(); ++i) {
        ticks.push_back(m_list->item(i, 0)->checkState() == Qt::Checked);
    }
    m_presenter.Accept(m_choice->currentIndex(), ticks);
    KBaseDialog::accept();
}
