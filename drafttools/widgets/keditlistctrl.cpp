/*
 * Shows a KEditListCells model as a Qt table and passes the user's input back to it. The cells
 * hold the rows, the selection and the edit-box state. After SetView registers this list, the
 * cells call RowsChanged, RowAdded, CellChanged and EditChanged, and the list reads the new state
 * in those calls. Left clicks and the Enter and arrow keys go to OnClick and OnKeyDown, whether
 * they come from the table or from the floating KInplaceEdit; typing in the box goes to
 * SetEditText. PlaceEdit keeps the box over the edit cell after resizes and scrolls.
 */
#include "drafttools/widgets/keditlistctrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "drafttools/widgets/kinplaceedit.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Both Return and keypad Enter count as Enter; every key outside the five listed becomes Other.
KEditListCells::KeyEnum KeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEditListCells::KeyEnum::Enter;
    case Qt::Key_Up:
        return KEditListCells::KeyEnum::Up;
    case Qt::Key_Down:
        return KEditListCells::KeyEnum::Down;
    case Qt::Key_Left:
        return KEditListCells::KeyEnum::Left;
    case Qt::Key_Right:
        return KEditListCells::KeyEnum::Right;
    default:
        return KEditListCells::KeyEnum::Other;
    }
}

}  // namespace

KEditListCtrl::KEditListCtrl(KEditListCells& cells, QWidget* parent, int id)
    : QTableWidget(parent), m_cells(cells) {
    // Values change only through the in-place box, so Qt's own edit triggers are off, and fixed
    // header sections leave the column widths to ShareWidth.
    SetControlId(this, id);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Registers with the cells and then pulls the whole state once, rows first, so that
    // EditChanged finds the rows it selects.
    m_cells.SetView(this);
    RowsChanged();
    EditChanged();
}

KEditListCtrl::~KEditListCtrl() {
    // Clears the cells' view pointer so the cells no longer hold this list once it is destroyed.
    m_cells.SetView(nullptr);
}

void KEditListCtrl::ShareWidth() {
    const int columns = columnCount();
    // With no columns it returns before dividing by zero.
    if (columns < 1) {
        return;
    }
    // Integer division: a 301 px viewport over 3 columns gives 100 px each and leaves 1 px unused.
    const int width = viewport()->width() / columns;
    for (int i = 0; i < columns; ++i) {
        setColumnWidth(i, width);
    }
    // The cell rectangles have moved, so the box follows them.
    PlaceEdit();
}

void KEditListCtrl::SetItem(int row, int column) {
    auto* cell = item(row, column);
    // The item is created, centred, only on first use; after that only its text is replaced, so
    // the alignment stays.
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    }
    cell->setText(QString::fromStdString(m_cells.GetItemText(row, column)));
}

void KEditListCtrl::RowsChanged() {
    const std::vector<std::string>& headers = m_cells.GetColumns();
    setColumnCount(static_cast<int>(headers.size()));
    QStringList labels;
    for (const std::string& header : headers) {
        labels << QString::fromStdString(header);
    }
    setHorizontalHeaderLabels(labels);
    // Clearing to zero rows and adding each row again rebuilds every item from the cells.
    setRowCount(0);
    for (int row = 0; row < m_cells.GetItemCount(); ++row) {
        RowAdded(row);
    }
    ShareWidth();
}

void KEditListCtrl::RowAdded(int row) {
    // insertRow shifts later rows down; the columns must already match the headers.
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        SetItem(row, column);
    }
}

void KEditListCtrl::CellChanged(int row, int column) {
    // Indices outside the current table are ignored rather than growing it.
    if (row < rowCount() && column < columnCount()) {
        SetItem(row, column);
    }
}

void KEditListCtrl::EditChanged() {
    const int selected = m_cells.GetSelectedRow();
    // An out-of-range selection such as -1 clears the selection.
    if (selected >= 0 && selected < rowCount()) {
        selectRow(selected);
    } else {
        clearSelection();
    }
    if (!m_cells.HasEditBox()) {
        return;
    }
    // The box is made only once the cells report one.
    if (!m_edit) {
        m_edit = new KInplaceEdit(viewport());
        m_edit->setFont(font());
        m_edit->installEventFilter(this);
        // m_syncing keeps text that the list writes into the box from going back to the cells as
        // if it were typed.
        connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!m_syncing) {
                m_cells.SetEditText(text.toStdString());
            }
        });
    }
    m_syncing = true;
    if (m_edit->text().toStdString() != m_cells.GetEditText()) {
        m_edit->setText(QString::fromStdString(m_cells.GetEditText()));
    }
    m_syncing = false;
    PlaceEdit();
    m_edit->setVisible(m_cells.IsEditVisible());
}

void KEditListCtrl::PlaceEdit() {
    if (!m_edit) {
        return;
    }
    int column = -1;
    int row = -1;
    // GetEditCell writes the column, then the row; for a cell outside the table the box keeps its
    // last geometry.
    m_cells.GetEditCell(&column, &row);
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
        m_edit->setGeometry(visualRect(model()->index(row, column)));
    }
}

void KEditListCtrl::FocusEdit() {
    if (!m_edit) {
        return;
    }
    if (!m_edit->hasFocus()) {
        m_edit->setFocus();
    }
    // Selecting all means the next keystroke replaces the whole value.
    m_edit->selectAll();
}

void KEditListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // rowAt and columnAt give -1 outside any cell; the cells decide what such a click does, not
    // Qt's selection.
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    m_cells.OnClick(row, column);
    event->accept();
}

bool KEditListCtrl::HandleKey(int key) {
    return m_cells.OnKeyDown(KeyOf(key));
}

void KEditListCtrl::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event->key())) {
        event->accept();
        return;
    }
    // Keys the cells don't consume keep QTableWidget's own navigation.
    QTableWidget::keyPressEvent(event);
}

bool KEditListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // Consumed keys are stopped before the box sees them, so Enter and the arrows drive the
        // cells even while editing.
        if (HandleKey(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void KEditListCtrl::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    ShareWidth();
}

void KEditListCtrl::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // Scrolling moves the cell rectangles, so the box is placed again.
    PlaceEdit();
}
