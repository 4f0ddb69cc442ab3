/*
 * Edits the current group of the system size table through a grid of strings. Row 0 holds size
 * names and column 0 part names, column 1 holds grading steps, and the cells from column 2 hold
 * one value per part and size. One editor sits on a cell. Moving it, and most commands, first
 * write its text back through UpDataDataGrid, which also regrades the other sizes of a part that
 * has a step. FillTableForm rebuilds every cell from the group after each change of structure.
 * m_changed records whether anything changed, so that OK or Cancel rebuild the named values.
 */
#include "drafttools/dialogs/ksizetablepresenter.h"

#include "core/model/base/kstring.h"
#include "core/model/formula/kformulaitems.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/base/kreaddata.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/kangleunittable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/klenunittable.h"
#include "drafttools/dialogs/kfractioninput.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "frame/ui/kuiservice.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {
// A lasting empty string, so GetCell can return a reference for any coordinates.
const std::string kEmptyCell;

constexpr const char* kFileBroken = "打开文件不存在或损坏!";
constexpr const char* kFileBrokenCaption = "文件错误";

// Every file and Excel error below is shown with a warning icon through this helper.
void Warn(const char* text, const char* caption) {
    KPrompt::Message(text, caption, KPrompt::IconEnum::Warning);
}

// A size-table file read into a scratch table and taken over only when it
// loads whole, so a broken file leaves the table and its units as they were.
bool LoadSizeTableFile(KSizeTable& table, const std::string& path) {
    KFile file;
    KSizeTable scratch;
    if (!file.Open(path) || !scratch.Load(&file)) {
        return false;
    }
    table.SetTableName(scratch.GetTableName());
    table.SetTableMemo(scratch.GetTableMemo());
    table.GetSizeGroup().Swap(scratch.GetSizeGroup());
    table.GetSizeGroup().SetHexMode(scratch.GetSizeGroup().GetHexMode());
    *table.GetUnitTable() = *scratch.GetUnitTable();
    return true;
}

// Runs the rewriting step over the current layer's collected values; nothing
// for the same unit or without a layer.
template <class Unit>
void RewriteLayer(const Unit* oldUnit, const Unit* newUnit, void (*step)(KReadData*, const Unit*, const Unit*)) {
    const KLayer* layer = KDocument::GetTopLayer();
    if (!layer || !oldUnit || !newUnit || oldUnit == newUnit) {
        return;
    }
    KReadData data;
    // The layer's values are gathered into data as object pointers, and the step rewrites them
    // through those pointers.
    layer->CollectData(&data);
    step(&data, oldUnit, newUnit);
}

std::string CornerText() {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    // The corner reads "表(毫米)" when no length unit is current.
    return "表(" + (unit ? unit->GetUintName() : std::string("毫米")) + ")";
}
}  // namespace

// Every access goes through the global table, so the presenter keeps no copy of its own. Group
// below is the table's current group, and it is null without a table.
KSizeTable* KSizeTablePresenter::Table() {
    return KGlobalData::GetSysSizeTable();
}

KSizeGroup* KSizeTablePresenter::Group() {
    KSizeTable* table = Table();
    return table ? table->GetCurrGroup() : nullptr;
}

int KSizeTablePresenter::LoadDefaultSizeTable() {
    // The formula items read the same file but answer 1 without a table.
    return Table() ? KFormulaItemS::LoadDefaultSizeTable() : 0;
}

// An empty table gets the default loaded once. Success counts as a change, so Cancel still
// rebuilds the named values. The first fill passes 1 so that the rows and columns are enlarged
// once.
void KSizeTablePresenter::OnInitDialog() {
    KSizeTable* table = Table();
    if (table && table->IsEmpty()) {
        if (LoadDefaultSizeTable()) {
            RebuildNamedValues();
            m_changed = true;
        } else {
            KPrompt::Message("缺省尺寸表不存在或数据错误!", "打开缺省表", KPrompt::IconEnum::Warning);
        }
    }
    FillTableForm(1);
}

void KSizeTablePresenter::FillTableForm(int first) {
    // The editor is hidden first because the cell it sat on may no longer exist after the rebuild.
    ShowEdit(0);
    const KSizeGroup* group = Group();
    const int parts = group ? group->GetRowCount() : 0;
    const int sizes = group ? group->GetColCount() : 0;
    m_cols = sizes + 2;
    // The grid has parts + 1 rows and sizes + 2 columns. Example: 3 parts and 4 sizes give 4 rows
    // by 6 columns, with the size values in columns 2 to 5.
    m_cells.assign(static_cast<size_t>(parts + 1), std::vector<std::string>(static_cast<size_t>(m_cols)));
    SetCell(0, 0, CornerText());
    SetCell(0, 1, "档差");
    if (group) {
        // The hex mode decides how every number is formatted as an inch fraction, so changing it
        // needs a full refill.
        const long mode = group->GetHexMode();
        for (int s = 0; s < sizes; ++s) {
            SetCell(0, s + 2, group->GetAtCol(s)->GetColName());
        }
        for (int i = 0; i < parts; ++i) {
            const KSizeRow* part = group->GetAtRow(i);
            SetCell(i + 1, 0, part->GetRowName());
            // A part with no step text leaves its step cell empty instead of showing a formatted
            // zero.
            if (!part->GetDispersion().empty()) {
                SetCell(i + 1, 1, KSizeTable::FormatInchFraction(part->GetDispersionValue(), static_cast<int>(mode)));
            }
            for (int s = 0; s < sizes; ++s) {
                SetCell(i + 1, s + 2,
                        KSizeTable::FormatInchFraction(group->GetDataValue(i, s), static_cast<int>(mode)));
            }
        }
    }
    ResizeTableForm(first);
    ShowSelectCol();
    // One part with one size has nothing to move between: the editor waits
    // for a click.
    if (parts >= 1 && sizes >= 1 && !(parts == 1 && sizes == 1)) {
        // The editor opens on the first part's step cell. With no parts it stays hidden and m_row
        // and m_col keep their old values.
        m_row = 1;
        m_col = 1;
        SetEditPos(1, 1);
        ShowEdit(1);
    } else if (parts >= 1 && sizes == 0) {
        m_row = 1;
        m_col = 0;
        SetEditPos(1, 0);
        ShowEdit(1);
    }
}

void KSizeTablePresenter::ResizeTableForm(int first) {
    if (first == 1) {
        // Only the first fill enlarges the rows and columns, by 10 % each with truncation: 20
        // becomes 22. Later fills keep the sizes.
        m_rowHeight = static_cast<int>(m_rowHeight * 1.1);
        m_colWidth = static_cast<int>(m_colWidth * 1.1);
    }
}

void KSizeTablePresenter::ShowSelectCol() {
    const KSizeGroup* group = Group();
    // The current size's grid column is its index plus 2; -1 means no group or no current size, so
    // nothing is highlighted.
    m_currentSizeCol = group && group->GetCurrCol() ? group->GetCurrColIndex() + 2 : -1;
}

bool KSizeTablePresenter::IsCurrentSizeCell(long row, long col) const {
    // Only the data rows of the current size column are highlighted, not its header.
    return row >= 1 && col == m_currentSizeCol && IsInside(row, col);
}

const std::string& KSizeTablePresenter::GetCell(long row, long col) const {
    return IsInside(row, col) ? m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)] : kEmptyCell;
}

void KSizeTablePresenter::SetCell(long row, long col, const std::string& text) {
    if (IsInside(row, col)) {
        m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    }
}

void KSizeTablePresenter::SetEditPos(long row, long col) {
    // An outside or fixed cell leaves the previous edit position and text as they were. Otherwise
    // the editor's text reloads from the cell, dropping anything unwritten.
    if (!IsInside(row, col) || IsFixedCell(row, col)) {
        return;
    }
    m_editRow = row;
    m_editCol = col;
    m_editText = GetCell(row, col);
}

void KSizeTablePresenter::ShowEdit(int show) {
    m_editVisible = show != 0;
}

void KSizeTablePresenter::MoveEditTo(long row, long col) {
    // The old cell is written back before the editor moves, so typed text is not lost.
    UpDataDataGrid();
    m_row = row;
    m_col = col;
    SetEditPos(row, col);
    ShowEdit(1);
}

void KSizeTablePresenter::UpDataDataGrid() {
    const long r = m_editRow;
    const long c = m_editCol;
    KSizeGroup* group = Group();
    // Nothing is written while the editor is hidden. The row and size bounds keep the part index r
    // - 1 and the size index c - 2 inside the group.
    if (!m_editVisible || !IsInside(r, c) || IsFixedCell(r, c) || !group || r > group->GetRowCount() ||
        c - 2 >= group->GetColCount()) {
        return;
    }
    // The typed text is trimmed, completed for the hex mode and passed through TrimNumberString.
    // That normalised form is what goes into both the cell and the group.
    std::string text(KNumberText::Trim(m_editText));
    text = CompleteFractionInput(text, static_cast<int>(group->GetHexMode()));
    KString::TrimNumberString(text);
    SetCell(r, c, text);
    if (c == 0 || c == 1) {
        KSizeRow* part = group->GetAtRow(static_cast<int>(r - 1));
        // m_changed is set only when the name or step text really differs. Any later edit keeps it
        // set.
        if ((c == 0 ? part->GetRowName() : part->GetDispersion()) != text) {
            m_changed = true;
        }
        c == 0 ? part->SetRowName(text) : part->SetDispersion(text);
        return;
    }
    const long k = c - 2;
    // Row 0 of a size column renames that size.
    if (r == 0) {
        KSizeCol* size = group->GetAtCol(static_cast<int>(k));
        m_changed = m_changed || size->GetColName() != text;
        size->SetColName(text);
        return;
    }
    const long part = r - 1;
    m_changed = m_changed || group->GetData(part, k) != text;
    group->SetData(part, k, text);
    const KSizeRow* row = group->GetAtRow(static_cast<int>(part));
    // For a part without a step, only the typed size changes.
    if (KNumberText::Trim(row->GetDispersion()).empty()) {
        return;
    }
    // The other sizes follow the typed one by the part's grading step.
    const double step = row->GetDispersionValue();
    const double base = KString::GetStringValue(text);
    const int mode = static_cast<int>(group->GetHexMode());
    for (long i = 0; i < group->GetColCount(); ++i) {
        if (i == k) {
            continue;
        }
        // Each other size moves away from the typed one by whole steps. Example: step 2 and 84
        // typed in size 1 of 4 give 82, 86 and 88 for sizes 0, 2 and 3. The group stores fixed
        // text with five decimals, while the grid shows the value formatted for the hex mode. The
        // typed cell keeps its own text.
        const double value = base + static_cast<double>(i - k) * step;
        const std::string stored = KNumberText::FormatFixed(value, 5);
        m_changed = m_changed || group->GetData(part, i) != stored;
        group->SetData(part, i, stored);
        SetCell(r, i + 2, KSizeTable::FormatInchFraction(value, mode));
    }
}

int KSizeTablePresenter::IsValidateSizeTable() {
    const KSizeGroup* group = Group();
    // A group without a current size blocks OK. With no group at all the check passes.
    if (group && !group->GetCurrCol()) {
        KPrompt::Message("请选择当前号型!", "尺寸表错误!", KPrompt::IconEnum::Warning);
        return 0;
    }
    return 1;
}

long KSizeTablePresenter::GetHexMode() const {
    const KSizeGroup* group = Group();
    return group ? group->GetHexMode() : 0;
}

void KSizeTablePresenter::SetHexMode(long mode) {
    KSizeGroup* group = Group();
    if (!group) {
        return;
    }
    m_changed = m_changed || group->GetHexMode() != mode;
    group->SetHexMode(mode);
    // The refill reformats every cell for the new mode.
    FillTableForm(0);
}

void KSizeTablePresenter::OnCommand(int id) {
    switch (id) {
    case kIdAddRow:
        AddRow();
        break;
    case kIdDeleteRow:
        DeleteRow();
        break;
    case kIdAddCol:
        AddCol();
        break;
    case kIdDeleteCol:
        DeleteCol();
        break;
    case kIdLoadDefault:
        ResetOrEmpty(true);
        break;
    case kIdEmpty:
        ResetOrEmpty(false);
        break;
    case kIdOpen:
        OnSizetableOpen();
        break;
    case kIdSave:
        OnSizetableSaveas();
        break;
    default:
        // Each id in this range indexes kModes by its offset from kIdModeCommon.
        if (id >= kIdModeCommon && id <= kIdMode32) {
            SetHexMode(kModes[static_cast<size_t>(id - kIdModeCommon)]);
        }
        break;
    }
}

void KSizeTablePresenter::AddRow() {
    UpDataDataGrid();
    if (KSizeGroup* group = Group()) {
        // The new part is appended under kNewRowName. The grid is refilled even without a group.
        group->AddRow(KSizeRow(kNewRowName));
        m_changed = true;
    }
    FillTableForm(0);
}

void KSizeTablePresenter::DeleteRow() {
    // Drops what the editor holds: the row may be the one being edited.
    KSizeGroup* group = Group();
    // m_row is a grid row, so the part is m_row - 1, and the size-name row deletes nothing. After
    // the refill the editor is either hidden or holds a cell's stored text again, so the dropped
    // edit never reaches the group.
    if (group && m_row >= 1 && m_row - 1 < group->GetRowCount()) {
        group->DeleteRow(m_row - 1);
        m_changed = true;
    }
    FillTableForm(0);
}

void KSizeTablePresenter::AddCol() {
    UpDataDataGrid();
    KSizeGroup* group = Group();
    if (!group) {
        return;
    }
    group->AddCol(KSizeCol(kNewColName));
    m_changed = true;
    if (KLayer* layer = KDocument::GetTopLayer()) {
        // The top layer is told about the new size column as well.
        layer->AddSizeTableCol();
    }
    FillTableForm(0);
}

void KSizeTablePresenter::DeleteCol() {
    UpDataDataGrid();
    KSizeGroup* group = Group();
    const long c = m_col;
    // m_col is a grid column, and sizes start at column 2. With the cursor on a name or step
    // column, nothing is deleted.
    if (!group || c < 2 || c - 2 >= group->GetColCount()) {
        return;
    }
    // Deleting the current size needs a confirmation. Declining leaves everything unchanged.
    if (group->GetCurrColIndex() == c - 2 &&
        !KPrompt::Ask("删除规格为当前规格,是否确实需要删除?", "删除规格")) {
        return;
    }
    group->DeleteCol(c - 2);
    m_changed = true;
    FillTableForm(0);
    if (KLayer* layer = KDocument::GetTopLayer()) {
        // The layer drops the same size index, after the group has dropped it.
        layer->DeleteSizeTableCol(static_cast<int>(c - 2));
    }
}

void KSizeTablePresenter::ResetOrEmpty(bool reset) {
    const KLayer* layer = KDocument::GetTopLayer();
    KSizeTable* table = Table();
    if (!layer || !table) {
        return;
    }
    // Columns that use non-uniform data in the layer block both resetting and emptying.
    if (layer->IsCorrelationTableCol()) {
        KPrompt::Message("纸样中使用了不等差数据,不能清空尺寸表!");
        return;
    }
    const bool yes = reset ? KPrompt::Ask("是否确实需要清空数据，载入缺省表?", "缺省表")
                           : KPrompt::Ask("是否确实需要清空数据?", "清空表");
    if (!yes) {
        return;
    }
    // m_changed is set before loading, so even a failed default load counts as a change. The named
    // values are rebuilt only later, by OK or Cancel.
    m_changed = true;
    if (!reset) {
        table->DeleteContent();
    } else if (!LoadDefaultSizeTable()) {
        KPrompt::Message("缺省尺寸表不存在或数据错误!", "打开缺省表", KPrompt::IconEnum::Warning);
    }
    FillTableForm(0);
}

// The result says whether the key is consumed. Enter, Up and Down always are, even when the editor
// cannot move.
bool KSizeTablePresenter::OnKey(KeyEnum key, bool editorHasFocus, bool caretAtStart, bool caretAtEnd) {
    switch (key) {
    case KeyEnum::Enter:
        if (editorHasFocus) {
            UpDataDataGrid();
        }
        return true;
    case KeyEnum::Up:
    case KeyEnum::Down: {
        const long row = m_row + (key == KeyEnum::Up ? -1 : 1);
        if (IsInside(row, m_col) && !IsFixedCell(row, m_col)) {
            MoveEditTo(row, m_col);
        }
        return true;
    }
    case KeyEnum::Left:
    case KeyEnum::Right: {
        const bool left = key == KeyEnum::Left;
        const long col = m_col + (left ? -1 : 1);
        // Left and Right leave the cell only when the caret is already at the matching end of the
        // editor's text. Otherwise false lets the editor move its caret: Right with the caret
        // inside "12.5" stays in the cell.
        if (!(left ? caretAtStart : caretAtEnd) || !IsInside(m_row, col) || IsFixedCell(m_row, col)) {
            return false;
        }
        MoveEditTo(m_row, col);
        return true;
    }
    }
    return false;
}

void KSizeTablePresenter::OnClickGrid(long row, long col) {
    // Clicking the cell being edited does nothing, so its unwritten text and caret are kept.
    if (!IsInside(row, col) || IsFixedCell(row, col) || (row == m_editRow && col == m_editCol)) {
        return;
    }
    MoveEditTo(row, col);
}

bool KSizeTablePresenter::IsSizeHeader(long row, long col) const {
    const KSizeGroup* group = Group();
    return group && row == 0 && col >= 2 && col - 2 < group->GetColCount();
}

void KSizeTablePresenter::OnDblClickGrid(long row, long col) {
    KSizeGroup* group = Group();
    if (!IsSizeHeader(row, col)) {
        return;
    }
    // IsSizeHeader has already ensured a group and a valid size index. m_changed is set even when
    // that size was already current.
    group->SetCurrCol(group->GetAtCol(static_cast<int>(col - 2)));
    m_changed = true;
    FillTableForm(0);
}

void KSizeTablePresenter::OnMouseDownGrid(long row, long col) {
    if (!IsInside(row, col)) {
        return;
    }
    // Only part names (column 0 below the header) and size names (row 0 from column 2) can start a
    // drag.
    if ((row >= 1 && col == 0) || (row == 0 && col >= 2)) {
        m_drag = 1;
        m_dragRow = row;
        m_dragCol = col;
    }
}

bool KSizeTablePresenter::IsDragCursorAt(long row, long col) const {
    return m_drag != 0 && IsInside(row, col) && !IsFixedCell(row, col) &&
           !(row == m_dragRow && col == m_dragCol);
}

void KSizeTablePresenter::OnMouseUpGrid(long row, long col) {
    if (m_drag == 0) {
        return;
    }
    // The drag state is cleared before any check, so a drop anywhere ends the drag.
    const long r0 = m_dragRow;
    const long c0 = m_dragCol;
    m_drag = 0;
    m_dragRow = -1;
    m_dragCol = -1;
    KSizeGroup* group = Group();
    if (!group || !IsInside(row, col) || (row == r0 && col == c0)) {
        return;
    }
    // Size names move only onto size names, and the layer moves its size column with the same
    // arguments. Part names move only onto part names, and the layer is not told. Any other drop
    // changes nothing.
    if (r0 == 0 && c0 >= 2 && row == 0 && col >= 2) {
        group->MoveCol(c0 - 2, col - 2, 1);
        if (KLayer* layer = KDocument::GetTopLayer()) {
            layer->MoveSizeTableCol(c0 - 2, col - 2, 1);
        }
    } else if (c0 == 0 && r0 >= 1 && col == 0 && row >= 1) {
        group->MoveRow(r0 - 1, row - 1, 1);
    } else {
        return;
    }
    m_changed = true;
    FillTableForm(0);
}

bool KSizeTablePresenter::OnOK() {
    // The pending edit is written first, so the check and the rebuilt values see it. False keeps
    // the dialog open.
    UpDataDataGrid();
    if (!IsValidateSizeTable()) {
        return false;
    }
    RebuildNamedValues();
    return true;
}

void KSizeTablePresenter::OnCancel() {
    // Cancel does not restore the group. Edits already written stay in the table, and only the
    // named values are rebuilt when something changed.
    if (m_changed) {
        RebuildNamedValues();
    }
}

void KSizeTablePresenter::RebuildNamedValues() {
    if (KDataLib* dataLib = KGlobalData::GetSysDataLib()) {
        dataLib->CreateSimpleDataList();
    }
}

void KSizeTablePresenter::OnSizetableOpen() {
    KSizeTable* table = Table();
    if (!table) {
        return;
    }
    UpDataDataGrid();
    KUiService& ui = KUiService::Current();
    std::string path;
    // Filter 1 is a size-table file and filter 2 an Excel workbook. Any other choice does nothing.
    if (!ui.ChooseOpenFile(kFileFilter, kFileExtension, std::string(), path)) {
        return;
    }
    switch (ui.GetChosenFilter()) {
    case 1:
        // A broken file leaves the table and the grid as they were.
        if (!LoadSizeTableFile(*table, path)) {
            Warn(kFileBroken, kFileBrokenCaption);
            return;
        }
        m_changed = true;
        FillTableForm(0);
        break;
    case 2: {
        KFile probe;
        // -2 marks a file that cannot be opened and leads to the broken-file warning. -1 from
        // LoadExcel leads to the Excel-server warning. The grid is refilled in every case.
        const long result = probe.Open(path) ? table->LoadExcel(path) : -2;
        if (result == -1) {
            Warn("EXCEL服务器创建失败,请重新安装!", "EXCEL错误");
        } else if (result != 0) {
            Warn(kFileBroken, kFileBrokenCaption);
        } else {
            m_changed = true;
        }
        FillTableForm(0);
        break;
    }
    default:
        break;
    }
}

void KSizeTablePresenter::OnSizetableSaveas() {
    KSizeTable* table = Table();
    if (!table) {
        return;
    }
    UpDataDataGrid();
    KUiService& ui = KUiService::Current();
    std::string path;
    if (!ui.ChooseSaveFile(kFileFilter, kFileExtension, {}, {}, path)) {
        return;
    }
    long result = 0;
    switch (ui.GetChosenFilter()) {
    case 1: {
        KFile file;
        // The table is written into a KFile, which is then saved to the path. Either failure
        // becomes -999 and gets the disk-space-or-path warning.
        result = table->Save(&file) && file.SaveAs(path) ? 0 : -999;
        break;
    }
    case 2:
        // The Excel export uses DraftorData/sizetable.xlsx under the program folder. The -1 and -2
        // it returns map to the Excel-server and template warnings below.
        result = table->SaveExcel((KProgramFolder::Get() / "DraftorData" / "sizetable.xlsx").string(), path);
        break;
    default:
        return;
    }
    if (result == -1) {
        Warn("EXCEL服务器创建失败!", "EXCEL错误");
    } else if (result == -2) {
        Warn("模版文件不存在或损坏!", "模版错误");
    } else if (result != 0) {
        Warn("磁盘空间不足或文件路径错误!", "保存");
    }
}

bool KSizeTablePresenter::CanChangeUnits() const {
    // Editing units needs the size table and both unit tables.
    return Table() && KGlobalData::GetSysLenUnitTable() && KGlobalData::GetSysAngleUnitTable();
}

void KSizeTablePresenter::OnUnitTableClosed(bool ok, bool edited, const KLenUnit* startLen,
                                            const KAngleUnit* startAng) {
    // startLen and startAng are the units that were current when the unit dialog opened. A change
    // is detected by comparing pointers.
    const KLenUnit* currLen = KGlobalData::GetSysCurrLenUnit();
    const KAngleUnit* currAng = KGlobalData::GetSysCurrAngUnit();
    const bool lenChanged = startLen != currLen;
    const bool angChanged = startAng != currAng;
    // Edits to the unit table, or a new current unit, mark the size table changed even when the
    // unit dialog is cancelled.
    m_changed = m_changed || edited || lenChanged || angChanged;
    if (!ok || (!lenChanged && !angChanged)) {
        FillTableForm(0);  // the corner names the current unit
        return;
    }
    // Values are converted only after OK on the unit dialog, with a unit changed and the question
    // answered yes. The size table and the layer follow a new length unit; only the layer follows
    // a new angle unit.
    if (KPrompt::Ask("应用单位发生变化,是否更新尺寸表或尺寸数据?", "更新尺寸表")) {
        if (lenChanged) {
            Table()->UnitChanged(startLen, currLen);
            LayerLenUnitChanged(startLen, currLen);
        }
        if (angChanged) {
            LayerAngUnitChanged(startAng, currAng);
        }
    }
    FillTableForm(0);
}

void KSizeTablePresenter::LayerLenUnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit) {
    RewriteLayer(oldUnit, newUnit, &LayerLenUnitChanging);
}

void KSizeTablePresenter::LayerAngUnitChanged(const KAngleUnit* oldUnit, const KAngleUnit* newUnit) {
    RewriteLayer(oldUnit, newUnit, &LayerAngUnitChanging);
}

void KSizeTablePresenter::LayerLenUnitChanging(KReadData* data, const KLenUnit* oldUnit,
                                               const KLenUnit* newUnit) {
    // Each number goes into the base unit with the old unit's ConvertIn and out with the new
    // unit's ConvertOut.
    const auto convert = [oldUnit, newUnit](double x) { return newUnit->ConvertOut(oldUnit->ConvertIn(x)); };
    for (int i = 0; i < data->GetDataSize(); ++i) {
        KDataObject* value = data->GetAtData(i);
        if (!value) {
            continue;
        }
        // Only length-typed values change. A KData2 gets both of its texts rewritten with 3
        // decimals, and Computer is called after each value is rewritten.
        if (value->GetDataID() == KData::kDataID) {
            auto* one = static_cast<KData*>(value);
            if (one->GetDataType() == kDataLength) {
                one->SetData(ConvertQuantities(one->GetData(), convert, 3));
                one->Computer();
            }
        } else if (value->GetDataID() == KData2::kDataID) {
            auto* two = static_cast<KData2*>(value);
            if (two->GetDataType() == kDataLength) {
                two->SetData(0, ConvertQuantities(two->GetData(0), convert, 3));
                two->SetData(1, ConvertQuantities(two->GetData(1), convert, 3));
                two->Computer();
            }
        }
    }
}

void KSizeTablePresenter::LayerAngUnitChanging(KReadData* data, const KAngleUnit* oldUnit,
                                               const KAngleUnit* newUnit) {
    const auto convert = [oldUnit, newUnit](double x) { return newUnit->ConvertOut(oldUnit->ConvertIn(x)); };
    for (int i = 0; i < data->GetDataSize(); ++i) {
        KDataObject* value = data->GetAtData(i);
        // For angles, only single KData values of angle type are rewritten, with 5 decimals.
        if (value && value->GetDataID() == KData::kDataID) {
            auto* one = static_cast<KData*>(value);
            if (one->GetDataType() == kDataAngle) {
                one->SetData(ConvertQuantities(one->GetData(), convert, 5));
                one->Computer();
            }
        }
    }
}

std::string KSizeTablePresenter::ConvertQuantities(const std::string& text,
                                                   const std::function<double(double)>& convert, int decimals) {
    // The text is copied character by character, and each run of digits and dots is handled as one
    // number.
    const auto isNumberChar = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        if (!isNumberChar(text[i])) {
            result += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNumberChar(text[end])) {
            ++end;
        }
        const std::string run = text.substr(i, end - i);
        // A number at the very start counts as following '('. A run is converted only after '(',
        // '+' or '-', so factors after '*' or '/' and digits after letters keep their text.
        // Example: with a factor of 10, "(10+2*3)" becomes "(100+20*3)".
        const char before = i == 0 ? '(' : text[i - 1];
        if (before == '(' || before == '+' || before == '-') {
            std::string converted = KNumberText::FormatFixed(convert(KNumberText::ParseDouble(run)), decimals);
            // The converted value is formatted with the requested decimals and passed through
            // TrimNumberString before it replaces the run.
            KString::TrimNumberString(converted);
            result += converted;
        } else {
            result += run;
        }
        i = end;
    }
    return result;
}
