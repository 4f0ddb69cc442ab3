/*
 * Shows the job list's rows in a five-column table and passes clicks back to the list. ShowRows
 * rebuilds every item from the list's current rows, so it has to run again after the list changes.
 * A double click asks the list to act, rebuilds the table and selects the list's selected row
 * again. viewportEvent records the row under the pointer and the delegate reads it back to
 * underlay that row when painting.
 */
#include "apps/plotdesk/widgets/kfilelistview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "apps/plotdesk/list/kfilelist.h"

namespace {

// Image 0 marks a kept job, image 1 any other.
QIcon StateIcon(int image) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // Any image value other than 0 gets the green fill.
    painter.setBrush(image == 0 ? QColor(192, 192, 192) : QColor(0, 160, 0));
    painter.drawRect(2, 2, 11, 11);
    return QIcon(pixmap);
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The hovered row is underlaid with a light tone of the selection colour,
// whole, as the list tracks rows rather than cells.
class HoverDelegate : public QStyledItemDelegate {
public:
    explicit HoverDelegate(KFileListView& view) : QStyledItemDelegate(&view), m_view(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Selected rows keep the plain selection look; the tone is painted before the default
        // drawing so the text stays on top.
        if (index.row() == m_view.GetHoverRow() && !(option.state & QStyle::State_Selected)) {
            painter->fillRect(option.rect, KFileListView::HoverColor(option.palette));
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const KFileListView& m_view;
};

}  // namespace

KFileListView::KFileListView(KFileList& list, QWidget* parent)
    : QTableWidget(parent), m_list(list) {
    setObjectName(QStringLiteral("KFileListView"));
    setColumnCount(5);
    setHorizontalHeaderLabels({QStringLiteral("文档名"), QStringLiteral("状态"),
                               QStringLiteral("长度"), QStringLiteral("宽度"),
                               QStringLiteral("页数")});
    // Pixel widths, one for each header label above.
    const int widths[] = {200, 100, 100, 100, 100};
    for (int i = 0; i < 5; ++i) setColumnWidth(i, widths[i]);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);  // hover
    setItemDelegate(new HoverDelegate(*this));
    // A single click only tells the list; the table is not rebuilt.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
        m_list.Click(row);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_list.DoubleClick(row);
        // The double click may change the rows, so they are rebuilt, and the rebuild drops the
        // selection; the list's selected row is selected again when it is not negative.
        ShowRows();
        if (m_list.GetSelectedRow() >= 0) {
            selectRow(m_list.GetSelectedRow());
            setCurrentCell(m_list.GetSelectedRow(), 0);
        }
    });
}

void KFileListView::ShowRows() {
    const std::vector<KFileList::Row>& rows = m_list.GetRows();
    setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const KFileList::Row& row = rows[static_cast<size_t>(i)];
        // Column 0 carries the state icon and the name, with the full path as its tooltip.
        auto* name = new QTableWidgetItem(StateIcon(row.image), Text(row.name));
        name->setToolTip(Text(row.path));
        // The box shows the state; the user cannot change it here.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        name->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        setItem(i, 0, name);
        // Columns 1 to 4 follow the header order after the name.
        const std::string* texts[] = {&row.state, &row.length, &row.width, &row.pages};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(Text(*texts[c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(i, c + 1, item);
        }
    }
}

QColor KFileListView::HoverColor(const QPalette& palette) {
    QColor tone = palette.color(QPalette::Highlight);
    // An alpha of 64 out of 255 leaves the tone about a quarter opaque over the row.
    tone.setAlpha(kHoverAlpha);
    return tone;
}

bool KFileListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        // Enter and mouse-move events both carry a pointer position; rowAt gives -1 below the last
        // row, which clears the hover.
        SetHoverRow(rowAt(static_cast<QSinglePointEvent*>(event)->position().toPoint().y()));
        break;
    case QEvent::Leave: SetHoverRow(-1); break;
    default: break;
    }
    // The base class still handles every event, so selection and clicks work as usual.
    return QTableWidget::viewportEvent(event);
}

void KFileListView::SetHoverRow(int row) {
    // Repaints only when the hovered row changes, so moving within one row costs nothing.
    if (row == m_hoverRow) {
        return;
    }
    m_hoverRow = row;
    // The whole viewport repaints because both the old and the new hovered rows must redraw.
    viewport()->update();
}
