/*
 * Drives the piece settings grid of the selected bed. SizeEntries and SizePairs share one order,
 * so any entry e above 0 is pair e - 1; ChosenPairs and ChosenPieces turn list selections into
 * pieces. FillGrid stores those pieces in m_pieces and fills row 0 as the all-pieces row and row i
 * + 1 from m_pieces[i]. OnCellChanged maps a committed cell back through the same rows into the
 * pieces and into the placed arrange groups copied from them. DeleteChosen empties m_pieces,
 * releases the tool and any drag, then removes the pieces and whatever they leave empty.
 */
#include "marker/dialogs/kpatsettingpresenter.h"

#include <algorithm>
#include <unordered_set>

#include "core/model/registry/kundomanage.h"
#include "core/model/tools/ktool.h"
#include "core/model/values/klenunit.h"
#include "marker/dialogs/grid/kpatgridmodel.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"
#include "platform/surface/ksurface.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

// One grid column: its header text, its cell type and its allowed range, with -1 where the column
// has none.
struct ColumnSpec {
    const char* header;
    int type;
    int minimum;
    int maximum;
};
using C = KPATGridCell;
// Indexed by the Column enum; the last entry is used only in mark mode.
constexpr ColumnSpec kColumns[] = {
    {"裁片名", C::kPicture, -1, -1}, {"颜色", C::kColor, -1, -1},  {"翻片色", C::kColor, -1, -1},
    {"面料组", C::kShown, -1, -1},   {"号型", C::kShown, -1, -1},  {"件数", C::kWhole, 0, 100},
    {"左片数", C::kWhole, 0, 10},    {"右片数", C::kWhole, 0, 10}, {"翻片数", C::kWhole, 0, 200},
    {"间隔", C::kDecimal, -1, -1},   {"旋转", C::kCheck, -1, -1},  {"显示片数", C::kWhole, 0, 10},
};
constexpr const char* kRotateText = "旋转";
constexpr int kNameExtra = 50;
constexpr int kSpaceExtra = 10;
constexpr int kWidthReserve = 60;

// Mark mode adds the shown-count column, which is the twelfth kColumns entry.
int ColumnCount(const KMBed& bed) { return bed.GetMarkMode() != 0 ? 12 : 11; }

}  // namespace

KMBed* KPATSettingPresenter::Bed() const {
    KMLayer* layer = m_maker ? m_maker->GetLayer() : nullptr;
    return layer ? layer->GetSelBed() : nullptr;
}

const KLenUnit* KPATSettingPresenter::Unit() const {
    return m_maker ? m_maker->GetLenUnitTable()->GetCurrLenUnit() : nullptr;
}

std::string KPATSettingPresenter::Caption() const {
    const KLenUnit* unit = Unit();
    return std::string(kCaption) + kUnitCaption + (unit ? unit->GetUintName() : std::string(kNoUnit));
}

std::vector<std::pair<int, int>> KPATSettingPresenter::SizePairs() const {
    std::vector<std::pair<int, int>> pairs;
    if (const KMBed* bed = Bed()) {
        for (int f = 0; f < static_cast<int>(bed->GetFile().size()); ++f) {
            // Files with 2 and 3 sizes give (0,0), (0,1), (1,0), (1,1) and (1,2).
            const int sizes = bed->GetFile()[static_cast<size_t>(f)]->GetSizeCount();
            for (int s = 0; s < sizes; ++s) pairs.emplace_back(f, s);
        }
    }
    return pairs;
}

std::vector<std::string> KPATSettingPresenter::SizeEntries() const {
    std::vector<std::string> entries{kAllSizes};
    const KMBed* bed = Bed();
    if (!bed) return entries;
    const bool several = bed->GetFile().size() > 1;
    for (const auto& [f, s] : SizePairs()) {
        const std::string name = bed->GetFile()[static_cast<size_t>(f)]->GetAtSizeName(s);
        // The style prefix numbers files from 1.
        entries.push_back(several ? "<款式" + std::to_string(f + 1) + ">  " + name : name);
    }
    return entries;
}

std::vector<std::pair<int, int>> KPATSettingPresenter::ChosenPairs(const std::vector<int>& selected) const {
    std::vector<std::pair<int, int>> chosen;
    // To the callers an empty result means every piece, so entry 0 anywhere in the selection
    // overrides the other entries.
    if (selected.empty() || std::find(selected.begin(), selected.end(), 0) != selected.end()) return chosen;
    const std::vector<std::pair<int, int>> pairs = SizePairs();
    for (const int entry : selected) {
        // With the pairs above, entry 4 picks (1,1); entries out of range are dropped.
        if (entry >= 1 && entry <= static_cast<int>(pairs.size())) chosen.push_back(pairs[static_cast<size_t>(entry - 1)]);
    }
    return chosen;
}

std::vector<KMMarkEnding*> KPATSettingPresenter::ChosenPieces(const std::vector<int>& selected) const {
    std::vector<KMMarkEnding*> pieces;
    const KMBed* bed = Bed();
    if (!bed) return pieces;
    const std::vector<std::pair<int, int>> chosen = ChosenPairs(selected);
    if (chosen.empty()) {
        // Size -1 asks each file for its pieces of every size.
        for (const auto& file : bed->GetFile()) file->GetMarkEndingA(pieces, -1);
        return pieces;
    }
    for (const auto& [f, s] : chosen) bed->GetFile()[static_cast<size_t>(f)]->GetMarkEndingA(pieces, s);
    return pieces;
}

void KPATSettingPresenter::FillRow(KPATGridModel& grid, int row, const KMMarkEnding* piece, bool allRow) const {
    int rows = 0;
    int columns = 0;
    grid.GetGridSize(rows, columns);
    // Every cell takes its column's type and range from kColumns.
    for (int column = 0; column < columns; ++column) {
        KPATGridCell& cell = *grid.GetCell(row, column);
        const ColumnSpec& spec = kColumns[column];
        cell.type = spec.type;
        cell.minimum = spec.minimum;
        cell.maximum = spec.maximum;
    }
    const auto text = [&](int column, std::string value) { grid.GetCell(row, column)->text = std::move(value); };
    // The all-pieces row shows white colours and leaves the name, group and size blank; its
    // counts, space and rotation come from the piece passed, which is the first one shown.
    if (allRow) {
        text(kColor, KPATGridModel::ColorText(kColorWhite));
        text(kRevColor, KPATGridModel::ColorText(kColorWhite));
    } else {
        text(kName, piece->GetName());
        grid.GetCell(row, kName)->picture = piece->_CreateBitmap(kPictureSize, kPictureSize);
        text(kColor, std::to_string(piece->GetFillColor()));
        text(kRevColor, std::to_string(piece->GetRevFillColor()));
        text(kGroup, piece->GetGroupName());
        text(kSize, piece->GetSizeName());
    }
    text(kCount, std::to_string(piece->GetPATCount()));
    text(kLeft, std::to_string(piece->GetLDouble()));
    text(kRight, std::to_string(piece->GetRDouble()));
    text(kFlipped, std::to_string(piece->GetPATRevCount()));
    const KLenUnit* unit = Unit();
    // The space is shown in the display unit, and Apply converts it back.
    text(kSpace, KNumberText::FormatTrimmed(unit ? unit->ConvertOut(piece->GetSpace()) : piece->GetSpace()));
    text(kRotate, kRotateText);
    grid.GetCell(row, kRotate)->check = piece->GetRotate() ? 1 : 0;
    // Only a twelve-column grid has the shown-count cell.
    if (columns > kShownCount) text(kShownCount, std::to_string(piece->GetLRVDouble()));
}

void KPATSettingPresenter::FillGrid(KPATGridModel& grid, const std::vector<int>& selected, int clientWidth) {
    // Emptied first, so without a bed the grid stays empty and no stale pieces remain.
    grid.SetGridSize(0, 0);
    m_pieces.clear();
    const KMBed* bed = Bed();
    if (!bed) return;
    grid.SetResizable(true);
    m_pieces = ChosenPieces(selected);
    const int rows = static_cast<int>(m_pieces.size()) + 1;
    const int columns = ColumnCount(*bed);
    grid.SetGridSize(rows, columns);
    for (int column = 0; column < columns; ++column) grid.GetHeaderCell(column)->text = kColumns[column].header;
    // With no pieces, the grid keeps one unfilled row.
    if (!m_pieces.empty()) FillRow(grid, 0, m_pieces.front(), true);
    for (int i = 0; i < static_cast<int>(m_pieces.size()); ++i) FillRow(grid, i + 1, m_pieces[static_cast<size_t>(i)], false);
    for (int row = 0; row < rows; ++row) grid.SetRowHeight(row, kRowHeight);
    grid.SetHeaderHeight(kHeaderHeight);
    // A width of 800 with 11 columns gives (800 - 60) / 11 = 67, so the name column gets 117, the
    // space column 77 and the rest 67.
    const int share = (clientWidth - kWidthReserve) / columns;
    for (int column = 0; column < columns; ++column) {
        const int width = share + (column == kName ? kNameExtra : column == kSpace ? kSpaceExtra : 0);
        grid.SetHeaderWidth(column, width);
        grid.SetColWidth(column, width);
    }
    // The model's restore call runs after these default widths are set.
    grid.RestoreColWidths();
}

void KPATSettingPresenter::SpreadColumns(KPATGridModel& grid, int gridWidth) {
    int rows = 0;
    int columns = 0;
    grid.GetGridSize(rows, columns);
    // Guards the division by the column count.
    if (columns == 0) return;
    for (int column = 0; column < columns; ++column) {
        // This is integer division: 1000 over 12 columns gives 83 each and leaves 4 pixels unused.
        grid.SetHeaderWidth(column, gridWidth / columns);
        grid.SetColWidth(column, gridWidth / columns);
    }
}

void KPATSettingPresenter::Apply(KMMarkEnding& piece, int column, const KPATGridCell& record) const {
    // Every editable column except the space holds a whole number.
    const int whole = KNumberText::ParseInt(record.text);
    switch (column) {
    case kColor: piece.SetFillColor(whole); break;
    case kRevColor: piece.SetRevFillColor(whole); break;
    case kCount: piece.SetPATCount(whole); break;
    case kLeft: piece.SetLDouble(whole); break;
    case kRight: piece.SetRDouble(whole); break;
    case kFlipped: piece.SetPATRevCount(whole); break;
    case kSpace: {
        // The space is typed in the display unit and stored after converting it in.
        const double shown = KNumberText::ParseDouble(record.text);
        const KLenUnit* unit = Unit();
        piece.SetSpace(unit ? unit->ConvertIn(shown) : shown);
        break;
    }
    case kRotate: piece.SetRotate(record.check != 0); break;
    case kShownCount: piece.SetLRVDouble(whole); break;
    // The name, group and size columns are read-only and change nothing.
    default: break;
    }
}

bool KPATSettingPresenter::OnCellChanged(const KPATGridCell& record) {
    const int row = record.row;
    const int column = record.column;
    // Row 0 is the all-pieces row, and rows 1 to m_pieces.size() map to m_pieces[row - 1]; any
    // other row is refused.
    if (row < 0 || row > static_cast<int>(m_pieces.size()) || column < 0) return false;
    if (column == kName || column == kGroup || column == kSize || column > kShownCount) return false;
    // Setting the shown count for every piece needs the user's yes.
    if (column == kShownCount && row == 0 && !KPrompt::Ask(kAskAll, kAskAllCaption)) return false;
    KMBed* bed = Bed();
    if (!bed) return false;
    // The undo step is taken before any piece changes.
    if (KUndoManage* undo = m_maker->GetUndoManage()) undo->_AddTail();
    // A set, so each piece is written only once.
    std::unordered_set<KMMarkEnding*> targets;
    if (row == 0) {
        targets.insert(m_pieces.begin(), m_pieces.end());
    } else {
        targets.insert(m_pieces[static_cast<size_t>(row - 1)]);
    }
    for (KMMarkEnding* target : targets) Apply(*target, column, record);
    for (const auto& group : bed->GetArrange()) {
        // A placed group whose source is a target gets the same value in its first element.
        if (group->GetCount() > 0 && targets.count(group->GetSrcMarkEnding())) Apply(*group->GetAt(0), column, record);
    }
    // The grid is refilled after an all-pieces change, which every row shows, or after a colour
    // change.
    return row == 0 || column == kColor || column == kRevColor;
}

void KPATSettingPresenter::ResetCurrentTool() {
    KMScrollView* view = KMScrollView::GetCurrentView();
    if (KTool* tool = view ? view->GetToolCommands().GetCurrTool() : nullptr) {
        // Exit then Enter restarts the tool so that it holds nothing.
        tool->Exit();
        tool->Enter();
    }
}

bool KPATSettingPresenter::DeleteChosen(const std::vector<int>& selected) {
    KMBed* bed = Bed();
    if (!bed) return false;
    const std::vector<std::pair<int, int>> chosen = ChosenPairs(selected);
    // The question differs between deleting everything and deleting only the chosen sizes.
    if (!KPrompt::Ask(chosen.empty() ? kAskDeleteAll : kAskDeleteChosen, kDeleteCaption)) return false;
    const std::vector<KMMarkEnding*> pieces = ChosenPieces(selected);
    const std::unordered_set<const KMMarkEnding*> collected(pieces.begin(), pieces.end());
    // The grid's piece pointers would dangle after the removal, so the list is emptied first.
    m_pieces.clear();

    // Nothing may keep a group about to go: the tool lets go of what it
    // holds, the controller of its selection and drag.
    ResetCurrentTool();
    // A drag whose source is going is cancelled, and the unite pointer is cleared.
    if (const KMArrange* dragged = m_maker->GetDraging(); dragged && collected.count(dragged->GetSrcMarkEnding())) {
        m_maker->CancelMarkEnding(m_maker->TakeDraging());
        m_maker->SetUnite(nullptr);
    }
    // A cut group takes its sisters along, so the index is checked anew.
    for (int i = static_cast<int>(bed->GetArrange().size()) - 1; i >= 0; --i) {
        // Clamped because a removal can shrink the list by more than one.
        i = std::min(i, static_cast<int>(bed->GetArrange().size()) - 1);
        if (i < 0) break;
        KMArrange* group = bed->GetArrange()[static_cast<size_t>(i)].get();
        if (collected.count(group->GetSrcMarkEnding())) m_maker->CancelMarkEnding(m_maker->TakeMarkEnding(group));
    }

    // Walks backwards so that removals keep the indexes still to visit valid; a pattern left empty
    // goes, then its group, then its file in turn.
    for (int f = static_cast<int>(bed->GetFile().size()) - 1; f >= 0; --f) {
        KMFile* file = bed->GetFile()[static_cast<size_t>(f)].get();
        for (int g = file->GetCount() - 1; g >= 0; --g) {
            KMPatternGroup* group = file->GetAt(g);
            for (int p = group->GetCount() - 1; p >= 0; --p) {
                KMPattern* pattern = group->GetAt(p);
                for (int k = pattern->GetCount() - 1; k >= 0; --k) {
                    if (collected.count(pattern->GetAt(k))) pattern->RemoveAt(k);
                }
                if (pattern->GetCount() == 0) group->RemoveAt(p);
            }
            if (group->GetCount() == 0) file->RemoveAt(g);
        }
        if (file->GetCount() == 0) bed->RemoveAtFile(f);
    }
    return true;
}
