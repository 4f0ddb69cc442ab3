/*
 * Keeps one group of the size table: rows, sizes and cells, each owned in its own list. Cells sit
 * in one flat list and point to their row and size, so lookups scan that list. Inserting a row or
 * size adds a new cell for each size or row already present, and deleting one first erases its
 * cells. The group also tracks a current row and size, which deletions and Empty reset.
 */
#include "core/model/sizetable/ksizegroup.h"

#include <algorithm>

#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ktrimname.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/knumbertext.h"

namespace {

// Moves the element at from so that it ends at index to; nothing when the
// indexes are equal or either lies outside the list.
template <class T>
void MoveElement(std::vector<std::unique_ptr<T>>& list, long from, long to) {
    long count = static_cast<long>(list.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) {
        return;
    }
    // Erase, then insert at `to`: with A B C D, moving 0 to 2 gives B C D, then B C A D, so A ends
    // at index 2.
    std::unique_ptr<T> moved = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moved));
}

template <class T>
int IndexOf(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Index of the first element whose trimmed name equals the trimmed name.
template <class T, class NameOf>
int IndexOfName(const std::vector<std::unique_ptr<T>>& list, const std::string& name, NameOf nameOf) {
    // Both sides are trimmed, so " M" finds a size stored as "M".
    std::string wanted = TrimSizeName(name);
    for (size_t i = 0; i < list.size(); ++i) {
        if (TrimSizeName(nameOf(*list[i])) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Insertion index: clamped to the count when larger, to 0 when negative.
template <class T>
long ClampInsert(const std::vector<std::unique_ptr<T>>& list, long index) {
    // With 5 elements, 9 becomes 5 (append) and -3 becomes 0.
    return std::clamp(index, 0L, static_cast<long>(list.size()));
}

std::string ConvertText(double value, const KLenUnit* oldUnit, const KLenUnit* newUnit) {
    // The number goes in through the old unit's ConvertIn and out through the new unit's
    // ConvertOut, then is written back as text.
    return FormatNumberText(newUnit->ConvertOut(oldUnit->ConvertIn(value)));
}

}  // namespace

KSizeGroup::KSizeGroup(const std::string& name) : m_name(name) {}

KSizeGroup::~KSizeGroup() = default;

void KSizeGroup::Empty() {
    m_cells.clear();
    m_rows.clear();
    m_cols.clear();
    m_name.clear();
    m_memo.clear();
    // The current pointers are cleared with the lists, since they would otherwise point to freed
    // rows and sizes.
    m_variant = KScratchVariant();
    m_currRow = nullptr;
    m_currCol = nullptr;
}

void KSizeGroup::Swap(KSizeGroup& other) {
    std::swap(m_name, other.m_name);
    std::swap(m_memo, other.m_memo);
    std::swap(m_variant, other.m_variant);
    // Swapping the vectors keeps each element at its address, so cells and current pointers stay
    // valid in their new owner.
    m_rows.swap(other.m_rows);
    m_cols.swap(other.m_cols);
    m_cells.swap(other.m_cells);
    std::swap(m_currCol, other.m_currCol);
    std::swap(m_currRow, other.m_currRow);
}

void KSizeGroup::AddRow(const KSizeRow& row) {
    InsertRow(GetRowCount(), row);
}

void KSizeGroup::AddCol(const KSizeCol& col) {
    InsertCol(GetColCount(), col);
}

void KSizeGroup::InsertRow(long index, const KSizeRow& row) {
    long at = ClampInsert(m_rows, index);
    // The row is copied. Its new cells are appended at the end of the cell list, not in row order,
    // and the new row becomes current.
    KSizeRow* added = m_rows.insert(m_rows.begin() + at, std::make_unique<KSizeRow>(row))->get();
    for (const auto& col : m_cols) {
        m_cells.push_back(std::make_unique<KSizeData>(added, col.get(), kNewCellText));
    }
    m_currRow = added;
}

void KSizeGroup::InsertCol(long index, const KSizeCol& col) {
    long at = ClampInsert(m_cols, index);
    // Unlike InsertRow, this leaves the current size as it was.
    KSizeCol* added = m_cols.insert(m_cols.begin() + at, std::make_unique<KSizeCol>(col))->get();
    for (const auto& row : m_rows) {
        m_cells.push_back(std::make_unique<KSizeData>(row.get(), added, kNewCellText));
    }
}

void KSizeGroup::MoveRow(long from, long to, int) {
    // Only the order changes; cells need no update because they point to rows, not indexes. The
    // last argument is ignored.
    MoveElement(m_rows, from, to);
}

void KSizeGroup::MoveCol(long from, long to, int) {
    MoveElement(m_cols, from, to);
}

void KSizeGroup::DeleteRow(long index) {
    if (index < 0 || index >= GetRowCount()) {
        return;
    }
    KSizeRow* row = m_rows[static_cast<size_t>(index)].get();
    // The row's cells go first, while the pointer still identifies them.
    std::erase_if(m_cells, [row](const auto& cell) { return cell->GetRow() == row; });
    long count = GetRowCount();
    // A neighbour becomes current whatever was current before: with 3 rows, deleting index 2
    // selects index 1; deleting index 0 selects old index 1, which is index 0 after the erase.
    // Deleting the only row leaves none.
    if (count < 2) {
        m_currRow = nullptr;
    } else if (index == count - 1) {
        m_currRow = m_rows[static_cast<size_t>(index - 1)].get();
    } else {
        m_currRow = m_rows[static_cast<size_t>(index + 1)].get();
    }
    m_rows.erase(m_rows.begin() + index);
}

void KSizeGroup::DeleteCol(long index) {
    if (index < 0 || index >= GetColCount()) {
        return;
    }
    KSizeCol* col = m_cols[static_cast<size_t>(index)].get();
    std::erase_if(m_cells, [col](const auto& cell) { return cell->GetCol() == col; });
    // The group must never refer to a deleted size; the program asks the user
    // before deleting the current one.
    if (m_currCol == col) {
        m_currCol = nullptr;
    }
    m_cols.erase(m_cols.begin() + index);
}

int KSizeGroup::FindRow(const std::string& name) const {
    return IndexOfName(m_rows, name, [](const KSizeRow& row) { return row.GetRowName(); });
}

int KSizeGroup::FindCol(const std::string& name) const {
    return IndexOfName(m_cols, name, [](const KSizeCol& col) { return col.GetColName(); });
}

// Linear scan that returns the first match or null. The getters below turn a missing cell into
// empty text or 0.0.
KSizeData* KSizeGroup::FindCell(const KSizeRow* row, const KSizeCol* col) const {
    for (const auto& cell : m_cells) {
        if (cell->GetRow() == row && cell->GetCol() == col) {
            return cell.get();
        }
    }
    return nullptr;
}

std::string KSizeGroup::GetData(const KSizeRow* row, const KSizeCol* col) const {
    KSizeData* cell = FindCell(row, col);
    return cell ? cell->GetData() : std::string();
}

double KSizeGroup::GetDataValue(const KSizeRow* row, const KSizeCol* col) const {
    KSizeData* cell = FindCell(row, col);
    return cell ? cell->GetDataValue() : 0.0;
}

std::string KSizeGroup::GetData(long row, long col) const {
    if (!IsCell(row, col)) {
        return std::string();
    }
    return GetData(GetAtRow(row), GetAtCol(col));
}

double KSizeGroup::GetDataValue(long row, long col) const {
    if (!IsCell(row, col)) {
        return 0.0;
    }
    return GetDataValue(GetAtRow(row), GetAtCol(col));
}

// A pair with no cell gets a new one. This overload always returns 1 and does not check that the
// row and size belong to this group.
int KSizeGroup::SetData(KSizeRow* row, KSizeCol* col, const std::string& text) {
    KSizeData* cell = FindCell(row, col);
    if (cell) {
        cell->SetData(text);
    } else {
        m_cells.push_back(std::make_unique<KSizeData>(row, col, text));
    }
    return 1;
}

int KSizeGroup::SetData(long row, long col, const std::string& text) {
    // Returns 0 only when IsCell rejects the index pair.
    if (!IsCell(row, col)) {
        return 0;
    }
    return SetData(GetAtRow(row), GetAtCol(col), text);
}

int KSizeGroup::GetRowIndex(const KSizeRow* row) const {
    return IndexOf(m_rows, row);
}

int KSizeGroup::GetColIndex(const KSizeCol* col) const {
    return IndexOf(m_cols, col);
}

// Position in the flat cell list, which is unrelated to row or size order.
int KSizeGroup::GetSizeIndex(const KSizeData* cell) const {
    return IndexOf(m_cells, cell);
}

void KSizeGroup::SetCurrCol(KSizeCol* col) {
    m_currCol = col;
    // Changing the current size rebuilds the simple data list of the system data library, when one
    // exists.
    if (KDataLib* dataLib = KGlobalData::GetSysDataLib()) {
        dataLib->CreateSimpleDataList();
    }
}

void KSizeGroup::SetCurrCol(int index) {
    // A negative index clears the current size without that rebuild; an index past the end changes
    // nothing.
    if (index < 0) {
        m_currCol = nullptr;
        return;
    }
    if (index < GetColCount()) {
        SetCurrCol(GetAtCol(index));
    }
}

int KSizeGroup::UnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit) {
    if (!oldUnit || !newUnit) {
        return 0;
    }
    // Units with equal coefficients need no conversion and still report success.
    if (oldUnit->GetCoeff() == newUnit->GetCoeff()) {
        return 1;
    }
    for (const auto& row : m_rows) {
        // An empty dispersion stays empty, while every cell's text is rewritten as a formatted
        // number.
        if (!row->GetDispersion().empty()) {
            row->SetDispersion(ConvertText(row->GetDispersionValue(), oldUnit, newUnit));
        }
    }
    for (const auto& cell : m_cells) {
        cell->SetData(ConvertText(cell->GetDataValue(), oldUnit, newUnit));
    }
    return 1;
}

KSizeRow* KSizeGroup::AppendRow() {
    // The Append functions add a default item without cells and leave the current row and size
    // alone, so the caller has to add the matching cells itself.
    return m_rows.emplace_back(std::make_unique<KSizeRow>()).get();
}

KSizeCol* KSizeGroup::AppendCol() {
    return m_cols.emplace_back(std::make_unique<KSizeCol>()).get();
}

KSizeData* KSizeGroup::AppendCell() {
    return m_cells.emplace_back(std::make_unique<KSizeData>()).get();
}
