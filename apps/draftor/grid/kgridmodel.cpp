/*
 * Holds the grid's body cells row by row in one vector, with the column titles kept in a separate
 * vector. Sizes, scroll offsets and frozen flags become client rectangles for drawing and hit
 * tests. MoveTo, DoubleClickCell and the commits change the model, and each change goes out
 * through the notifier as a fresh KGridCell record carrying the owner. Layout reads column widths
 * from row 0 and row heights from column 0, relying on every row sharing the widths and every
 * column the heights, as SetColumnWidth, SetRowHeight and ResizeColumn keep them. Scroll ranges
 * change only in UpdateScroll, which also resets both offsets.
 */
#include "apps/draftor/grid/kgridmodel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/model/grid/kgridrules.h"
#include "platform/text/knumbertext.h"

namespace {
// Types 1 to 3 are the edited kinds listed in EditKind; a null cell is never editable.
bool IsEditable(const KGridCell* cell) {
    return cell && cell->type >= 1 && cell->type <= 3;
}

// Each channel is halved before the two are added, so the sum stays within 0..255. For example,
// 255 and 255 give 127 + 127 = 254.
KColorRef HalfSum(KColorRef a, KColorRef b) {
    return KRgb(KRedOf(a) / 2 + KRedOf(b) / 2, KGreenOf(a) / 2 + KGreenOf(b) / 2, KBlueOf(a) / 2 + KBlueOf(b) / 2);
}

// Modes 1 and 3 mark the row; callers test mode 2 separately for the column.
bool MarksRow(int mode) {
    return mode == 1 || mode == 3;
}
}  // namespace

void KGridModel::SetNotifier(Notifier notifier, const void* owner) {
    m_notifier = std::move(notifier);
    m_owner = owner;
}

// Nothing is sent without a notifier. The record is built fresh, so its fields other than these
// five keep KGridCell's defaults.
void KGridModel::Notify(int code, int row, int column, int reason, const std::string& text) const {
    if (!m_notifier) {
        return;
    }
    KGridCell record;
    record.owner = m_owner;
    record.row = row;
    record.column = column;
    record.reason = reason;
    record.text = text;
    m_notifier(code, record);
}

// Negative sizes count as 0. Every cell and title is rebuilt, losing texts, types and colours,
// while the saved widths and the current cell are left as they were.
void KGridModel::SetSize(int rows, int columns) {
    m_rows = std::max(rows, 0);
    m_columns = std::max(columns, 0);
    m_titles.assign(static_cast<size_t>(m_columns), KGridCell());
    for (KGridCell& title : m_titles) {
        title.width = kDefaultWidth;
        title.height = kDefaultHeight;
        title.color = kTitleColor;
    }
    m_cells.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns), KGridCell());
    for (KGridCell& cell : m_cells) {
        cell.width = kDefaultWidth;
        cell.height = kDefaultHeight;
    }
}

void KGridModel::GetSize(int& rows, int& columns) const {
    rows = m_rows;
    columns = m_columns;
}

KGridCell* KGridModel::GetCell(int row, int column) {
    // The non-const overloads reuse the const bounds checks and cast the result back.
    return const_cast<KGridCell*>(std::as_const(*this).GetCell(row, column));
}

const KGridCell* KGridModel::GetCell(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) {
        return nullptr;
    }
    return &m_cells[static_cast<size_t>(Index(row, column))];
}

KGridCell* KGridModel::GetTitleCell(int column) {
    return const_cast<KGridCell*>(std::as_const(*this).GetTitleCell(column));
}

const KGridCell* KGridModel::GetTitleCell(int column) const {
    return column >= 0 && column < m_columns ? &m_titles[static_cast<size_t>(column)] : nullptr;
}

void KGridModel::SetColumnWidth(int column, int width) {
    // An out-of-range column makes the loop condition false at once, so nothing changes. The
    // title's width is set separately through SetTitleWidth.
    for (int row = 0; row < m_rows && column >= 0 && column < m_columns; ++row) {
        GetCell(row, column)->width = width;
    }
}

void KGridModel::SetRowHeight(int row, int height) {
    for (int column = 0; column < m_columns && row >= 0 && row < m_rows; ++column) {
        GetCell(row, column)->height = height;
    }
}

void KGridModel::SetTitleWidth(int column, int width) {
    if (KGridCell* title = GetTitleCell(column)) {
        title->width = width;
    }
}

void KGridModel::SetTitleHeight(int height) {
    for (KGridCell& title : m_titles) {
        title.height = height;
    }
}

void KGridModel::SetCurrentCell(int row, int column) {
    m_currentRow = row;
    m_currentColumn = column;
}

void KGridModel::GetCurrentCell(int& row, int& column) const {
    row = m_currentRow;
    column = m_currentColumn;
}

void KGridModel::SaveColumnWidths() {
    m_savedWidths.clear();
    for (const KGridCell& title : m_titles) {
        m_savedWidths.push_back(title.width);
    }
}

void KGridModel::RestoreColumnWidths() {
    // Only columns present both in the grid and in the saved list are restored; five saved widths
    // on a three-column grid set three columns.
    const int count = std::min(m_columns, static_cast<int>(m_savedWidths.size()));
    for (int column = 0; column < count; ++column) {
        SetTitleWidth(column, m_savedWidths[static_cast<size_t>(column)]);
        SetColumnWidth(column, m_savedWidths[static_cast<size_t>(column)]);
    }
}

int KGridModel::GetTitleHeight() const {
    return m_titles.empty() ? 0 : m_titles.front().height;
}

KDeviceRect KGridModel::GetTitleRect(int column) const {
    int left = 0;
    // The left edge is the sum of the title widths before the column. Only the horizontal scroll
    // shifts it, since titles always sit at top 0.
    for (int c = 0; c < column && c < m_columns; ++c) {
        left += m_titles[static_cast<size_t>(c)].width;
    }
    const KGridCell* title = GetTitleCell(column);
    if (!title) {
        return {};
    }
    left -= m_scrollX;
    return {left, 0, left + title->width, title->height};
}

KDeviceRect KGridModel::GetCellRect(int row, int column) const {
    const KGridCell* cell = GetCell(row, column);
    if (!cell) {
        return {};
    }
    int left = 0;
    // The cell was found, so row and column are in range and row 0 and column 0 exist for the
    // width and height sums.
    for (int c = 0; c < column; ++c) {
        left += GetCell(0, c)->width;
    }
    int top = GetTitleHeight();
    for (int r = 0; r < row; ++r) {
        top += GetCell(r, 0)->height;
    }
    // A frozen column ignores the horizontal scroll and a frozen row the vertical one, so such
    // cells keep their place on screen.
    if (!cell->frozenColumn) {
        left -= m_scrollX;
    }
    if (!cell->frozenRow) {
        top -= m_scrollY;
    }
    return {left, top, left + cell->width, top + cell->height};
}

bool KGridModel::HitCell(int x, int y, int& row, int& column) const {
    // Frozen cells lie on top: they win.
    for (const bool frozenFirst : {true, false}) {
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                const KGridCell* cell = GetCell(r, c);
                // The first pass looks only at cells with a frozen flag and the second at the
                // rest, so a frozen cell lying over a scrolled one is found first.
                if ((cell->frozenRow || cell->frozenColumn) != frozenFirst) {
                    continue;
                }
                const KDeviceRect rect = GetCellRect(r, c);
                // Points above the title height are never cells, even where a cell scrolled upward
                // has its rectangle reaching there.
                if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom && y >= GetTitleHeight()) {
                    row = r;
                    column = c;
                    return true;
                }
            }
        }
    }
    return false;
}

int KGridModel::HitBorder(int x, int y) const {
    for (int column = 0; column < m_columns; ++column) {
        // Both the title and the row-0 cell are tried, and a zero-width rectangle, as returned for
        // a missing cell, is skipped. With a reach of 2, a border at x = 100 is hit for x from 98
        // to 102.
        for (const KDeviceRect rect : {GetTitleRect(column), GetCellRect(0, column)}) {
            if (rect.right == rect.left) {
                continue;
            }
            if (y >= rect.top && y < rect.bottom && std::abs(x - rect.right) <= kBorderReach) {
                return column;
            }
        }
    }
    return -1;
}

KColorRef KGridModel::GetBackground(int row, int column) const {
    const KGridCell* cell = GetCell(row, column);
    if (!cell) {
        return kColorWhite;
    }
    std::optional<KColorRef> highlight;
    // A row highlight takes precedence over a column highlight, and mode 3 marks the row just as
    // mode 1 does.
    if (MarksRow(m_highlightMode) && row == m_highlightRow) {
        highlight = m_highlightRowColor;
    } else if (m_highlightMode == 2 && column == m_highlightColumn) {
        highlight = m_highlightColumnColor;
    }
    // A highlight equal to the cell's own colour is dropped, so the current colour alone shows
    // instead of a blend.
    if (highlight == cell->color) {
        highlight.reset();
    }
    std::optional<KColorRef> current;
    if (MarksRow(m_currentMode) && row == m_currentRow) {
        current = m_currentRowColor;
    } else if (m_currentMode == 2 && column == m_currentColumn) {
        current = m_currentColumnColor;
    }
    // With the default colours, highlight (255, 192, 192) and current (225, 255, 225) give (127 +
    // 112, 96 + 127, 96 + 112) = (239, 223, 208).
    if (highlight && current) {
        return HalfSum(*highlight, *current);
    }
    return highlight ? *highlight : current ? *current : cell->color;
}

void KGridModel::UpdateScroll(int clientWidth, int clientHeight) {
    int height = 0;
    for (int row = 0; row < m_rows; ++row) {
        height += GetCell(row, 0)->height;
    }
    int width = 0;
    for (int column = 0; column < m_columns; ++column) {
        // Without a row 0 the title widths are summed instead, so a grid with titles but no body
        // still gets a horizontal range.
        width += GetCell(0, column) ? GetCell(0, column)->width : m_titles[static_cast<size_t>(column)].width;
    }
    // KGridRules turns the content size and the client size into the largest offsets that
    // SetScroll then accepts.
    m_maxY = KGridRules::VerticalMax(height, clientHeight);
    m_maxX = KGridRules::HorizontalMax(width, clientWidth);
    m_scrollX = 0;
    m_scrollY = 0;
}

void KGridModel::SetScroll(int x, int y) {
    // Each offset is clamped to the range 0 to its maximum. With a maximum of 300, 450 becomes 300
    // and -10 becomes 0.
    m_scrollX = std::clamp(x, 0, m_maxX);
    m_scrollY = std::clamp(y, 0, m_maxY);
}

bool KGridModel::CommitEdit(const std::string& text) {
    KGridCell* cell = GetCell(m_currentRow, m_currentColumn);
    // Only cells of types 1 to 3 take the edit. An unchanged text sends nothing, so a plain
    // confirm raises no value notification.
    if (!IsEditable(cell) || cell->text == text) {
        return false;
    }
    cell->text = text;
    Notify(kValueChanged, m_currentRow, m_currentColumn, 0, text);
    return true;
}

bool KGridModel::CommitCombo(const std::string& text) {
    KGridCell* cell = GetCell(m_currentRow, m_currentColumn);
    // The combo commit applies only to type 4 cells, with the same rule for an unchanged text.
    if (!cell || cell->type != 4 || cell->text == text) {
        return false;
    }
    cell->text = text;
    Notify(kValueChanged, m_currentRow, m_currentColumn, 0, text);
    return true;
}

void KGridModel::MoveTo(int row, int column, int reason) {
    // A double click always counts as a row change, even on the current row, so the row pair goes
    // out again. A change of column alone sends the column pair, and the same cell reached by key
    // or click sends nothing.
    if (reason == kByDoubleClick || row != m_currentRow) {
        Notify(kRowChanging, row, column, reason);
        SetCurrentCell(row, column);
        Notify(kRowChanged, row, column, reason);
    } else if (column != m_currentColumn) {
        Notify(kColumnChanging, row, column, reason);
        SetCurrentCell(row, column);
        Notify(kColumnChanged, row, column, reason);
    }
}

KColorRef KGridModel::TextColor(const KGridCell& cell) {
    // The text is read as a decimal integer whose bits are the colour; DoubleClickCell writes a
    // chosen colour back the same way.
    return static_cast<KColorRef>(KNumberText::ParseInt(cell.text));
}

void KGridModel::DoubleClickCell(int row, int column,
                                 const std::function<std::optional<KColorRef>(KColorRef)>& chooseColor) {
    KGridCell* cell = GetCell(row, column);
    if (!cell) {
        return;
    }
    // Mode 0 highlights nothing. A cell with both triggers moves only the highlighted row. The
    // highlight notifications carry no row or column.
    if (m_highlightMode != 0 && cell->rowTrigger) {
        Notify(kHighlightRowChanging);
        m_highlightRow = row;
        Notify(kHighlightRowChanged);
    } else if (m_highlightMode != 0 && cell->columnTrigger) {
        Notify(kHighlightColumnChanging);
        m_highlightColumn = column;
        Notify(kHighlightColumnChanged);
    }
    if (cell->type == 5) {
        // The check flips between 0 and 1, and the new state is sent as the notification's reason.
        cell->check = cell->check ? 0 : 1;
        Notify(kValueChanged, row, column, cell->check, cell->text);
    } else if (cell->type == 7 && chooseColor) {
        const KColorRef old = TextColor(*cell);
        const std::optional<KColorRef> chosen = chooseColor(old);
        if (chosen && *chosen != old) {
            // The colour is stored through int32_t so the text parses back to the same value in
            // TextColor.
            cell->text = std::to_string(static_cast<int32_t>(*chosen));
            Notify(kValueChanged, row, column, 0, cell->text);
        }
    }
}

bool KGridModel::FindEditable(int row, int column, int rowStep, int columnStep, int& foundRow,
                              int& foundColumn) const {
    // The search starts one step away and ends at the first position outside the grid. For
    // example, from (2, 3) with step (0, 1) it tests (2, 4), (2, 5) and so on until a column past
    // the end gives null.
    for (int r = row + rowStep, c = column + columnStep; GetCell(r, c); r += rowStep, c += columnStep) {
        if (IsEditable(GetCell(r, c))) {
            foundRow = r;
            foundColumn = c;
            return true;
        }
    }
    return false;
}

void KGridModel::ResizeColumn(int column, int distance) {
    if (KGridCell* title = GetTitleCell(column)) {
        // The title and every body cell change by the same amount, and all title widths are then
        // saved, so a later RestoreColumnWidths keeps the drag.
        title->width += distance;
        for (int row = 0; row < m_rows; ++row) {
            GetCell(row, column)->width += distance;
        }
        SaveColumnWidths();
    }
}
