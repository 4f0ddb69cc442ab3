/*
 * Keeps a header row and a row-major array of cells, and answers the layout, hit-testing,
 * scrolling, editing and column-resizing questions of the view that draws them. Sizes live in the
 * cells themselves: column widths are read from row 0 (or from the headers when there are no rows)
 * and row heights from column 0, so width and height setters write a whole column or row.
 * Scrolling shifts every rectangle and drops any edit in progress. An edit runs BeginEdit then
 * EndEdit, and changes made by EndEdit or a double click reach the notifier as a copied record.
 */
#include "marker/dialogs/grid/kpatgridmodel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/model/grid/kgridrules.h"
#include "platform/text/knumbertext.h"

namespace {
// Only whole, decimal and free-text cells (types 1 to 3) take an editor; a null cell never does.
bool Editable(const KPATGridCell* cell) {
    return cell && cell->type >= KPATGridCell::kWhole && cell->type <= KPATGridCell::kFree;
}

// Half-open: the right and bottom edges belong to the next cell.
bool Contains(const KDeviceRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
}  // namespace

// Negative counts become 0. Every cell is replaced by a default one at the default size, so old
// text and pictures are lost, while the remembered widths are kept.
void KPATGridModel::SetGridSize(int rows, int columns) {
    m_rows = std::max(rows, 0);
    m_columns = std::max(columns, 0);
    m_headers.clear();
    m_headers.resize(static_cast<size_t>(m_columns));
    m_cells.clear();
    m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
    for (std::vector<KPATGridCell>* cells : {&m_headers, &m_cells}) {
        for (KPATGridCell& cell : *cells) {
            cell.width = kDefaultWidth;
            cell.height = kDefaultHeight;
        }
    }
}

void KPATGridModel::GetGridSize(int& rows, int& columns) const {
    rows = m_rows;
    columns = m_columns;
}

KPATGridCell* KPATGridModel::GetHeaderCell(int column) {
    // The non-const overload reuses the const bounds check and drops const from its answer.
    return const_cast<KPATGridCell*>(std::as_const(*this).GetHeaderCell(column));
}

const KPATGridCell* KPATGridModel::GetHeaderCell(int column) const {
    return column >= 0 && column < m_columns ? &m_headers[static_cast<size_t>(column)] : nullptr;
}

KPATGridCell* KPATGridModel::GetCell(int row, int column) {
    return const_cast<KPATGridCell*>(std::as_const(*this).GetCell(row, column));
}

const KPATGridCell* KPATGridModel::GetCell(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
    return &m_cells[static_cast<size_t>(Index(row, column))];
}

void KPATGridModel::SetColWidth(int column, int width) {
    if (column < 0 || column >= m_columns) return;
    // Only the body cells are written; the header's width is set separately by SetHeaderWidth.
    for (int row = 0; row < m_rows; ++row) GetCell(row, column)->width = width;
}

void KPATGridModel::SetRowHeight(int row, int height) {
    if (row < 0 || row >= m_rows) return;
    for (int column = 0; column < m_columns; ++column) GetCell(row, column)->height = height;
}

void KPATGridModel::SetHeaderWidth(int column, int width) {
    if (KPATGridCell* header = GetHeaderCell(column)) header->width = width;
}

void KPATGridModel::SetHeaderHeight(int height) {
    for (KPATGridCell& header : m_headers) header.height = height;
}

// Widths come from the last EndDrag; a list shorter than the column count restores only its
// leading columns, so three remembered widths over five columns restore columns 0 to 2.
void KPATGridModel::RestoreColWidths() {
    const int count = std::min(m_columns, static_cast<int>(m_remembered.size()));
    for (int column = 0; column < count; ++column) {
        SetHeaderWidth(column, m_remembered[static_cast<size_t>(column)]);
        SetColWidth(column, m_remembered[static_cast<size_t>(column)]);
    }
}

// The first header's height stands for the whole header row, and it is 0 when there are no
// columns.
int KPATGridModel::GetHeaderHeight() const { return m_headers.empty() ? 0 : m_headers.front().height; }

// Unscrolled running sums of the widths, one more entry than there are columns: widths 80 and 60
// give 0, 80, 140.
std::vector<int> KPATGridModel::ColumnLefts() const {
    std::vector<int> lefts(static_cast<size_t>(m_columns) + 1, 0);
    for (int column = 0; column < m_columns; ++column) {
        const KPATGridCell& cell = m_rows > 0 ? *GetCell(0, column) : m_headers[static_cast<size_t>(column)];
        lefts[static_cast<size_t>(column) + 1] = lefts[static_cast<size_t>(column)] + cell.width;
    }
    return lefts;
}

std::vector<int> KPATGridModel::RowTops() const {
    // The sums start below the header: a header of 20 with rows of 18 gives 20, 38, 56. Without
    // columns every row counts as 0 high.
    std::vector<int> tops(static_cast<size_t>(m_rows) + 1, GetHeaderHeight());
    for (int row = 0; row < m_rows; ++row) {
        const int height = m_columns > 0 ? GetCell(row, 0)->height : 0;
        tops[static_cast<size_t>(row) + 1] = tops[static_cast<size_t>(row)] + height;
    }
    return tops;
}

KDeviceRect KPATGridModel::GetHeaderRect(int column) const {
    const KPATGridCell* header = GetHeaderCell(column);
    if (!header) return {};
    // Header lefts are summed from the header widths, not from row 0 as body cells are. The header
    // scrolls sideways only, and its top stays at 0.
    int left = -m_scrollX;
    for (int c = 0; c < column; ++c) left += m_headers[static_cast<size_t>(c)].width;
    return {left, 0, left + header->width, GetHeaderHeight()};
}

KDeviceRect KPATGridModel::GetCellRect(int row, int column) const {
    const KPATGridCell* cell = GetCell(row, column);
    if (!cell) return {};
    // Column offsets sum row 0's widths and row offsets sum column 0's heights, the same sums
    // ColumnLefts and RowTops give.
    int left = -m_scrollX;
    for (int c = 0; c < column; ++c) left += GetCell(0, c)->width;
    int top = GetHeaderHeight() - m_scrollY;
    for (int r = 0; r < row; ++r) top += GetCell(r, 0)->height;
    return {left, top, left + cell->width, top + cell->height};
}

std::vector<KDeviceRect> KPATGridModel::GetCellRects() const {
    const std::vector<int> lefts = ColumnLefts();
    const std::vector<int> tops = RowTops();
    std::vector<KDeviceRect> rects;
    rects.reserve(m_cells.size());
    // Row-major like m_cells, so rectangle i belongs to row i / m_columns and column i %
    // m_columns.
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const KPATGridCell& cell = *GetCell(row, column);
            const int left = lefts[static_cast<size_t>(column)] - m_scrollX;
            const int top = tops[static_cast<size_t>(row)] - m_scrollY;
            rects.push_back({left, top, left + cell.width, top + cell.height});
        }
    }
    return rects;
}

bool KPATGridModel::HitCell(int x, int y, int clientHeight, int& row, int& column) const {
    // The header band and anything below the client area never hit a cell, even if a scrolled
    // cell's rectangle lies there.
    if (y < GetHeaderHeight() || y >= clientHeight) return false;
    const std::vector<KDeviceRect> rects = GetCellRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        // The first containing rectangle wins, scanning row by row.
        if (Contains(rects[i], x, y)) {
            row = static_cast<int>(i) / m_columns;
            column = static_cast<int>(i) % m_columns;
            return true;
        }
    }
    return false;
}

int KPATGridModel::HitBorder(int x, int y) const {
    // y may equal the header height, so the header's bottom line still counts.
    if (y < 0 || y > GetHeaderHeight()) return -1;
    int right = -m_scrollX;
    for (int column = 0; column < m_columns; ++column) {
        right += m_headers[static_cast<size_t>(column)].width;
        // The first right edge within kBorderReach of x wins, and the column returned is the one
        // to the border's left.
        if (std::abs(x - right) <= kBorderReach) return column;
    }
    return -1;
}

void KPATGridModel::UpdateScroll(int clientWidth, int clientHeight) {
    const std::vector<int> lefts = ColumnLefts();
    const std::vector<int> tops = RowTops();
    // The vertical extent leaves out the header, because tops.front() is the header height.
    m_maxX = KGridRules::HorizontalMax(lefts.back(), clientWidth);
    m_maxY = KGridRules::VerticalMax(tops.back() - tops.front(), clientHeight);
    // Any new layout returns to the top-left corner and drops the edit, whose editor place would
    // be stale.
    m_scrollX = 0;
    m_scrollY = 0;
    DropEdit();
}

void KPATGridModel::ScrollTo(int x, int y) {
    // Offsets are kept within 0 and the last maxima: with a maximum of 300, 500 becomes 300 and
    // -10 becomes 0.
    m_scrollX = std::clamp(x, 0, m_maxX);
    m_scrollY = std::clamp(y, 0, m_maxY);
    DropEdit();
}

bool KPATGridModel::BeginEdit(int row, int column) {
    if (!Editable(GetCell(row, column))) return false;
    m_editRow = row;
    m_editColumn = column;
    return true;
}

void KPATGridModel::GetEditedCell(int& row, int& column) const {
    row = m_editRow;
    column = m_editColumn;
}

void KPATGridModel::DropEdit() {
    m_editRow = -1;
    m_editColumn = -1;
}

// Fails once the edit has been dropped or its cell no longer exists. It leaves the edit in place,
// so a second call writes the same cell again.
bool KPATGridModel::EndEdit(const std::string& text) {
    KPATGridCell* cell = GetCell(m_editRow, m_editColumn);
    if (!cell) return false;
    cell->text = text;
    Notify(m_editRow, m_editColumn);
    return true;
}

KPATGridModel::EditorPlace KPATGridModel::GetEditorPlace() const {
    EditorPlace place;
    const KPATGridCell* cell = GetEditedCell();
    if (!cell) return place;
    const KDeviceRect rect = GetCellRect(m_editRow, m_editColumn);
    // The editor sits kEditInset inside the cell on every side.
    const KDeviceRect area{rect.left + kEditInset, rect.top + kEditInset, rect.right - kEditInset,
                           rect.bottom - kEditInset};
    place.edit = area;
    // Number cells give up kButtonRoom on the right, where the up and down buttons split the
    // area's height, rounded down, at kButtonWidth each.
    if (cell->type == KPATGridCell::kWhole || cell->type == KPATGridCell::kDecimal) {
        place.buttons = true;
        place.edit.right = area.right - kButtonRoom;
        const int middle = area.top + (area.bottom - area.top) / 2;
        place.up = {area.right - kButtonWidth, area.top, area.right, middle};
        place.down = {area.right - kButtonWidth, middle, area.right, area.bottom};
    }
    return place;
}

bool KPATGridModel::DoubleClickCell(int row, int column, const ColorChooser& choose) {
    KPATGridCell* cell = GetCell(row, column);
    if (!cell) return false;
    if (cell->type == KPATGridCell::kCheck) {
        // A check cell toggles between 0 and 1 and notifies; other types than check and colour
        // return false unchanged.
        cell->check = cell->check ? 0 : 1;
        Notify(row, column);
        return true;
    }
    if (cell->type == KPATGridCell::kColor && choose) {
        // The chooser starts from the colour the cell's text holds; declining leaves the cell
        // unchanged and returns false.
        const std::optional<KColorRef> chosen = choose(CellColor(*cell));
        if (!chosen) return false;
        // The chooser may have run a nested event loop: look the cell up anew.
        cell = GetCell(row, column);
        if (!cell) return false;
        cell->text = ColorText(*chosen);
        Notify(row, column);
        return true;
    }
    return false;
}

bool KPATGridModel::BeginDrag(int x, int y) {
    // Resizing starts only on a resizable grid and only within reach of a header border; the press
    // position is kept as the drag's start.
    if (!m_resizable) return false;
    const int column = HitBorder(x, y);
    if (column < 0) return false;
    m_dragColumn = column;
    m_dragStart = x;
    m_dragX = x;
    return true;
}

void KPATGridModel::DragTo(int x) {
    // Positions at or left of the column's left edge are ignored, and the last accepted one is
    // kept.
    if (IsDragging() && x > GetHeaderRect(m_dragColumn).left) m_dragX = x;
}

bool KPATGridModel::EndDrag() {
    if (!IsDragging()) return false;
    // The drag ends before the width is applied, so IsDragging is false from here on.
    const int column = std::exchange(m_dragColumn, -1);
    const int distance = m_dragX - m_dragStart;
    if (KPATGridCell* header = GetHeaderCell(column)) {
        // The whole drag distance goes to the header and to every cell of the column, so the two
        // stay equal.
        header->width += distance;
        for (int row = 0; row < m_rows; ++row) GetCell(row, column)->width += distance;
    }
    m_remembered.clear();
    // Every header width is remembered, not just the resized one, for RestoreColWidths.
    for (const KPATGridCell& header : m_headers) m_remembered.push_back(header.width);
    return true;
}

std::string KPATGridModel::HitText(int row, int column) {
    return "行 " + std::to_string(row) + ",列 " + std::to_string(column);
}

KColorRef KPATGridModel::CellColor(const KPATGridCell& cell) {
    // The cell's text is read as a decimal integer and taken as the colour's 32-bit value.
    return static_cast<KColorRef>(KNumberText::ParseInt(cell.text));
}

// Written back as a signed 32-bit decimal, the form CellColor reads.
std::string KPATGridModel::ColorText(KColorRef color) { return std::to_string(static_cast<int32_t>(color)); }

void KPATGridModel::Notify(int row, int column) {
    const KPATGridCell* cell = GetCell(row, column);
    // Without a notifier or a cell nothing is sent.
    if (!m_notifier || !cell) return;
    // The record copies only row, column, text and check; the picture and the sizes stay with the
    // cell.
    KPATGridCell record;
    record.row = row;
    record.column = column;
    record.text = cell->text;
    record.check = cell->check;
    m_notifier(record);
}
