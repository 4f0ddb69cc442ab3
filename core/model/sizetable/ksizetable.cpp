/*
 * Writes and reads the size table as one tagged block and clears or exchanges a whole table. Save
 * writes the begin tag, the names, the inch-fraction mode, the counts and the current row and
 * column indexes, then rows, columns and cells, each cell naming its row and column by index, then
 * the user units of both unit tables and the end tag. LoadBlock reads in the same order, checks
 * every count against the bytes left before creating anything, builds all rows, columns and cells,
 * then fills and links them. Load wraps it so that any failure leaves the grid empty.
 */
#include "core/model/sizetable/ksizetable.h"

#include <cstdint>
#include <utility>

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"

namespace {

// The fewest bytes each record of the block takes on file (empty texts): a
// count read from the file must leave room for that many records, so a
// corrupt count never makes the loader allocate or read beyond the file.
constexpr int64_t kMinRowBytes = 4 + 4;       // name, dispersion
constexpr int64_t kMinColBytes = 4;           // name
constexpr int64_t kMinCellBytes = 4 + 4 + 4;  // row index, column index, text
constexpr int64_t kMinUnitBytes = 4 + 4 + 8;  // enum id, name, factor

// Example: 1000 rows need at least 8000 bytes, so with 5000 bytes left the count is refused, and a
// negative count always is. The product is taken in 64 bits, so a count near the int32 limit
// cannot wrap.
bool CountFits(const KFile* file, int32_t count, int64_t recordBytes) {
    return count >= 0 && count * recordBytes <= static_cast<int64_t>(file->Remaining());
}

// An index read from the file: negative means none, anything else must lie
// within the count.
bool IndexFits(int32_t index, int32_t count) {
    // -1 and any other negative index pass here, and the loader maps them to a null row or column.
    return index < count;
}

template <class Table>
void SaveUserUnits(KFile* file, const Table* table, int builtInCount) {
    file->WriteInt(table->GetCount() - builtInCount);
    for (int i = builtInCount; i < table->GetCount(); ++i) {
        file->WriteInt(static_cast<int32_t>(table->GetAt(i)->GetEnumID()));
        KString::WriteString(file, table->GetAt(i)->GetUintName());
        file->WriteDouble(table->GetAt(i)->GetCoeff());
    }
    file->WriteInt(table->GetCurrentIndex());
}

// Back to the built-ins, then the user units and the current unit of the
// block; false when the block is short or its count does not fit.
template <class Table, class Unit>
bool LoadUserUnits(KFile* file, Table* table, void (Table::*setCurrent)(const Unit*)) {
    // Emptying first keeps user units already in the table from mixing with the ones read here.
    table->Empty();
    int32_t count = 0;
    if (!file->ReadCount(count, kMinUnitBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        std::string name;
        double factor = 0.0;
        if (!file->ReadInt(id) || !KString::ReadString(file, name) || !file->ReadDouble(factor)) {
            return false;
        }
        table->Add(Unit(static_cast<uint32_t>(id), name, factor));
    }
    int32_t current = -1;
    if (!file->ReadInt(current)) {
        return false;
    }
    // An out-of-range current index, such as -1, leaves the current unit as it stands after Empty.
    if (current >= 0 && current < table->GetCount()) {
        (table->*setCurrent)(table->GetAt(current));
    }
    return true;
}

}  // namespace

// Starts from the same cleared state that Load returns to.
KSizeTable::KSizeTable() {
    DeleteContent();
}

KSizeTable::~KSizeTable() = default;

// The group's inch-fraction mode and menu item survive, as KSizeGroup::Empty keeps them, and so do
// the units.
void KSizeTable::DeleteContent() {
    m_name.clear();
    m_memo.clear();
    m_variant = KScratchVariant();
    m_group.Empty();
}

int KSizeTable::IsEmpty() const {
    return (m_group.GetRowCount() == 0 && m_group.GetColCount() == 0) ? 1 : 0;
}

int KSizeTable::UnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit) {
    return m_group.UnitChanged(oldUnit, newUnit);
}

bool KSizeTable::Save(KFile* file) const {
    // The block's length counts its own four bytes.
    const size_t block = file->BeginBlock();
    KString::WriteString(file, kBeginTag);
    KString::WriteString(file, m_name);
    KString::WriteString(file, m_memo);
    KString::WriteString(file, m_group.GetSizeGroupName());
    KString::WriteString(file, m_group.GetSizeGroupDemo());
    file->WriteInt(static_cast<int32_t>(m_group.GetHexMode()));
    file->WriteInt(m_group.GetRowCount());
    file->WriteInt(m_group.GetColCount());
    file->WriteInt(m_group.GetSizeCount());
    // Load takes any negative index here as no current row or column.
    file->WriteInt(m_group.GetRowIndex(m_group.GetCurrRow()));
    file->WriteInt(m_group.GetCurrColIndex());
    for (int i = 0; i < m_group.GetRowCount(); ++i) {
        KString::WriteString(file, m_group.GetAtRow(i)->GetRowName());
        KString::WriteString(file, m_group.GetAtRow(i)->GetDispersion());
    }
    for (int i = 0; i < m_group.GetColCount(); ++i) {
        KString::WriteString(file, m_group.GetAtCol(i)->GetColName());
    }
    // Cells go last, with their row and column as indexes into the lists just written, so the
    // loader can relink them to the objects it creates.
    for (int i = 0; i < m_group.GetSizeCount(); ++i) {
        const KSizeData* cell = m_group.GetAtSize(i);
        file->WriteInt(m_group.GetRowIndex(cell->GetRow()));
        file->WriteInt(m_group.GetColIndex(cell->GetCol()));
        KString::WriteString(file, cell->GetData());
    }
    // The length table's units come before the angle table's, the order LoadBlock reads them in.
    SaveUserUnits(file, m_units.GetLenUnitTable(), KLenUnitTable::kBuiltInCount);
    SaveUserUnits(file, m_units.GetAngleUnitTable(), KAngleUnitTable::kBuiltInCount);
    KString::WriteString(file, kEndTag);
    file->EndBlock(block, KFile::BlockLength::kWithLengthWord);
    // Success is judged once, from the file's state after every write.
    return file->ok();
}

void KSizeTable::Swap(KSizeTable& other) {
    // First the unit tables, whose swap copies: should it run out of memory,
    // nothing has changed yet.
    std::swap(m_units, other.m_units);
    std::swap(m_name, other.m_name);
    std::swap(m_memo, other.m_memo);
    std::swap(m_variant, other.m_variant);
    m_group.Swap(other.m_group);
    // KSizeGroup::Swap leaves the inch-fraction mode in place, so it is exchanged here by hand to
    // travel with the grid.
    const long mode = m_group.GetHexMode();
    m_group.SetHexMode(other.m_group.GetHexMode());
    other.m_group.SetHexMode(mode);
}

bool KSizeTable::Load(KFile* file) {
    // Cleared before reading so the block fills a fresh grid, and again on failure so a half-built
    // grid never remains.
    DeleteContent();
    if (!LoadBlock(file)) {
        DeleteContent();
        return false;
    }
    return true;
}

bool KSizeTable::LoadBlock(KFile* file) {
    int32_t length = 0;  // not needed to find the end: the end tag marks it
    std::string tag;
    if (!file->ReadInt(length) || !KString::ReadString(file, tag)) {
        return false;
    }
    // An old-tag block has no mode word, so the mode keeps the value the group already had, since
    // DeleteContent leaves it alone.
    bool extended = tag == kBeginTag;
    if (!extended && tag != kOldBeginTag) {
        return false;
    }
    std::string groupName;
    std::string groupMemo;
    // Failures of these reads are left to the ok check after the counts.
    KString::ReadString(file, m_name);
    KString::ReadString(file, m_memo);
    KString::ReadString(file, groupName);
    KString::ReadString(file, groupMemo);
    m_group.SetSizeGroupName(groupName);
    m_group.SetSizeGroupDemo(groupMemo);
    if (extended) {
        int32_t mode = 0;
        if (file->ReadInt(mode)) {
            m_group.SetHexMode(mode);
        }
    }
    int32_t rowCount = 0;
    int32_t colCount = 0;
    int32_t cellCount = 0;
    int32_t currRow = -1;
    int32_t currCol = -1;
    file->ReadInt(rowCount);
    file->ReadInt(colCount);
    file->ReadInt(cellCount);
    file->ReadInt(currRow);
    file->ReadInt(currCol);
    if (!file->ok()) {
        return false;
    }
    // Each count is checked alone and then all three together: 400 rows (3200 bytes) and 200 cells
    // (2400 bytes) each fit in 5000 bytes left, but their sum does not. The current indexes must
    // lie below their counts.
    if (!CountFits(file, rowCount, kMinRowBytes) || !CountFits(file, colCount, kMinColBytes) ||
        !CountFits(file, cellCount, kMinCellBytes) ||
        rowCount * kMinRowBytes + colCount * kMinColBytes + cellCount * kMinCellBytes >
            static_cast<int64_t>(file->Remaining()) ||
        !IndexFits(currRow, rowCount) || !IndexFits(currCol, colCount)) {
        return false;
    }

    // Every row, column and cell exists before any is filled, so a cell's indexes can be turned
    // into objects as soon as they are read.
    for (int32_t i = 0; i < rowCount; ++i) {
        m_group.AppendRow();
    }
    for (int32_t i = 0; i < colCount; ++i) {
        m_group.AppendCol();
    }
    for (int32_t i = 0; i < cellCount; ++i) {
        m_group.AppendCell();
    }
    for (int32_t i = 0; i < rowCount; ++i) {
        std::string name;
        std::string dispersion;
        KString::ReadString(file, name);
        KString::ReadString(file, dispersion);
        // SetRowName trims, so a name stored with surrounding blanks loads trimmed.
        m_group.GetAtRow(i)->SetRowName(name);
        m_group.GetAtRow(i)->SetDispersion(dispersion);
    }
    for (int32_t i = 0; i < colCount; ++i) {
        std::string name;
        KString::ReadString(file, name);
        m_group.GetAtCol(i)->SetColName(name);
    }
    for (int32_t i = 0; i < cellCount; ++i) {
        int32_t row = -1;
        int32_t col = -1;
        std::string text;
        file->ReadInt(row);
        file->ReadInt(col);
        KString::ReadString(file, text);
        // A cell pointing past the lists ends the load; the false result makes Load clear the
        // grid, cells already linked included.
        if (!file->ok() || !IndexFits(row, rowCount) || !IndexFits(col, colCount)) {
            return false;
        }
        KSizeData* cell = m_group.GetAtSize(i);
        // A negative index gives a cell with no row or no column.
        cell->SetRow(row < 0 ? nullptr : m_group.GetAtRow(row));
        cell->SetCol(col < 0 ? nullptr : m_group.GetAtCol(col));
        cell->SetData(text);
    }
    if (!file->ok()) {
        return false;
    }
    m_group.SetCurrRow(currRow < 0 ? nullptr : m_group.GetAtRow(currRow));
    // Quiet, so the data library is not asked to rebuild its list while the load is still going
    // on.
    m_group.SetCurrColQuiet(currCol < 0 ? nullptr : m_group.GetAtCol(currCol));

    // The length table's block comes before the angle table's, matching Save.
    if (!LoadUserUnits(file, m_units.GetLenUnitTable(), &KLenUnitTable::SetCurrLenUnit) ||
        !LoadUserUnits(file, m_units.GetAngleUnitTable(), &KAngleUnitTable::SetCurrAngUnit)) {
        return false;
    }
    std::string endTag;
    // A missing or different end tag fails the whole load, even when everything before it was
    // read.
    return KString::ReadString(file, endTag) && endTag == kEndTag;
}
