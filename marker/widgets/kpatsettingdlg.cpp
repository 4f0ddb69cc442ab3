/*
 * Builds a dialog with a multi-select size list on the left and a cell grid on the right, both
 * filled by the presenter. Changing the list selection ends any open grid edit and refills the
 * grid for the chosen rows. A committed cell goes to the presenter, which decides whether the grid
 * is refilled. Delete in the list asks the presenter to remove the chosen entries and then refills
 * both views. Resizes after the first show lay the two out again and spread the grid's columns
 * over its new width.
 */
#include "marker/widgets/kpatsettingdlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "marker/widgets/kmdialogparts.h"
#include "marker/widgets/kpatgridctrl.h"
#include "platform/widgets/kcontrolid.h"

using P = KPATSettingPresenter;
namespace parts = kmdialogparts;

namespace {
constexpr int kWidth = 900;
constexpr int kHeight = 420;
constexpr int kGap = 10;
constexpr int kCaptionRow = 24;
}  // namespace

KPATSettingDlg::KPATSettingDlg(KPATSettingPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(QString::fromStdString(m_presenter.Caption()));
    resize(kWidth, kHeight);
    parts::Label(this, 0, P::kSizeLabel, kGap, 0, 60);
    m_sizes = new QListWidget(this);
    SetControlId(m_sizes, P::kIdSizeList);
    m_sizes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter lets eventFilter catch the Delete key on the list before the list handles it.
    m_sizes->installEventFilter(this);
    parts::Label(this, 0, P::kGridLabel, kWidth / 5 + kGap, 0, 80);
    // The grid takes the place of a hidden static.
    auto* place = new QLabel(this);
    SetControlId(place, P::kIdGridPlace);
    place->hide();
    m_grid = new KPATGridCtrl(this);
    SetControlId(m_grid, P::kIdGrid);
    m_grid->setFont(font());
    // Enter lands on a hidden default button and closes nothing.
    auto* focus = new QPushButton(parts::Text(P::kFocusButton), this);
    focus->setDefault(true);
    focus->hide();
    Layout();
    // The grid is refilled only when the presenter reports that the change needs it, and false
    // keeps UpdateScroll from resetting the view.
    m_grid->SetNotifyHandler([this](const KPATGridCell& record) {
        if (m_presenter.OnCellChanged(record)) FillGrid(false);
    });
    connect(m_sizes, &QListWidget::itemSelectionChanged, this, [this] {
        // Ending the edit first lets an open cell finish before the rows it belongs to are
        // replaced for the new selection.
        m_grid->EndEdit();
        FillGrid(true);
    });
    // The list must be filled before the grid, since FillGrid reads the list's selection to choose
    // the rows.
    FillSizes();
    FillGrid(true);
}

KPATSettingDlg::~KPATSettingDlg() { delete m_grid; }

void KPATSettingDlg::Layout() {
    // The lists stand below their captions' row.
    const int listWidth = width() / 5;
    // At 900 by 420 the list is 180 wide at x 0, and the grid starts at 190 and is 710 wide; both
    // are 396 high.
    m_sizes->setGeometry(0, kCaptionRow, listWidth, height() - kCaptionRow);
    m_grid->setGeometry(listWidth + kGap, kCaptionRow, width() - listWidth - kGap, height() - kCaptionRow);
    // The hidden placeholder follows the grid, so a lookup by its id gets the grid's rectangle.
    FindControl<QWidget>(this, P::kIdGridPlace)->setGeometry(m_grid->geometry());
}

void KPATSettingDlg::resizeEvent(QResizeEvent* event) {
    KMBaseDialog::resizeEvent(event);
    // The first show brings the size the dialog was built with.
    if (!event->oldSize().isValid() || event->oldSize() == event->size()) return;
    Layout();
    // Columns are spread only after Layout, because they need the grid's new width.
    P::SpreadColumns(m_grid->Model(), m_grid->width());
    m_grid->UpdateScroll(true);
}

bool KPATSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sizes && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_presenter.DeleteChosen(SelectedEntries())) {
            FillSizes();
            FillGrid(true);
        }
        // The key is swallowed whether or not the presenter removed anything.
        return true;
    }
    return KMBaseDialog::eventFilter(watched, event);
}

std::vector<int> KPATSettingDlg::SelectedEntries() const {
    std::vector<int> entries;
    for (const QModelIndex& index : m_sizes->selectionModel()->selectedRows()) entries.push_back(index.row());
    // The selection model gives rows in selection order, and sorting hands the presenter ascending
    // row indexes.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void KPATSettingDlg::FillSizes() {
    // Blocking signals keeps clear() and the adds from firing itemSelectionChanged, which would
    // refill the grid at each step.
    const QSignalBlocker quiet(m_sizes);
    m_sizes->clear();
    for (const std::string& entry : m_presenter.SizeEntries()) m_sizes->addItem(QString::fromStdString(entry));
}

void KPATSettingDlg::FillGrid(bool reset) {
    // The grid's inner width lets the presenter size the columns, and reset is passed on to
    // UpdateScroll.
    m_presenter.FillGrid(m_grid->Model(), SelectedEntries(), m_grid->ClientSize().width());
    m_grid->UpdateScroll(reset);
}
