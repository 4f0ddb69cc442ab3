/*
 * Fills the two grids of the piece table from one layer and reads them back. Group-grid row 0
 * stands for the pieces in no group, and row r stands for group r-1. PiecesOfGroupRow turns a
 * group row into an ordered piece list, and building, picturing and writing all call it, so
 * piece-grid row i is list entry i as long as the layer is unchanged between calls. WritePieces
 * edits the pieces, may move them between groups and then re-evaluates the layer. WriteGroups
 * writes the style name, the group fields and the selected group.
 */
#include "apps/draftor/dialogs/kpattablepresenter.h"

#include "apps/draftor/grid/kgridmodel.h"
#include "core/model/base/kstring.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterninfo.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/system/kprogramfolder.h"
#include "platform/text/knumbertext.h"

namespace {
constexpr KColorRef kTitleGrey = KRgb(192, 192, 192);
constexpr KColorRef kGroupHighlight = KRgb(255, 225, 225);
constexpr KColorRef kCurrentMark = KRgb(168, 168, 255);
constexpr int kRowHeight = 20;
// The seven piece columns are name, count, direction, angle, type, fabric and a narrow last column
// of kLastColumnWidth that marks hidden pieces.
constexpr int kPieceColumns = 7;
constexpr int kLastColumnWidth = 10;

std::string Trimmed(double value, int decimals) {
    // The comparison is also true for -0.0, and that is how a negative zero gets caught here.
    if (value == 0) {
        value = 0;  // no "-0" for a negative zero
    }
    std::string text = KNumberText::FormatFixed(value, decimals);
    KString::TrimNumberString(text);
    return text;
}

void Titles(KGridModel& grid, std::initializer_list<const char*> titles) {
    int column = 0;
    for (const char* title : titles) {
        // Titles fill the columns from 0 in the given order, and each gets the grey background.
        KGridCell* cell = grid.GetTitleCell(column++);
        cell->text = title;
        cell->color = kTitleGrey;
    }
}

void Widths(KGridModel& grid, const std::vector<int>& widths) {
    for (size_t column = 0; column < widths.size(); ++column) {
        grid.SetTitleWidth(static_cast<int>(column), widths[column]);
        // Title and body widths are set to the same value, so each header lines up with its
        // column.
        grid.SetColumnWidth(static_cast<int>(column), widths[column]);
    }
}

const std::string& Text(const KGridModel& grid, int row, int column) {
    // A missing cell reads as empty text. The static object lets the returned reference outlive
    // the call.
    static const std::string empty;
    const KGridCell* cell = grid.GetCell(row, column);
    return cell ? cell->text : empty;
}
}  // namespace

KPATTablePresenter::KPATTablePresenter(KLayer& layer) : m_layer(layer) {}

std::string KPATTablePresenter::GetStyleName() const {
    return m_layer.GetName();
}

KPatternGroup* KPATTablePresenter::FirstGroupNamed(const std::string& name) const {
    for (int i = 0; i < m_layer.GetPatternGroupCount(); ++i) {
        // The first match wins, so if two groups share a name, the later one can never be chosen
        // through the fabric column.
        if (m_layer.GetAtPatternGroup(i)->GetName() == name) {
            return m_layer.GetAtPatternGroup(i);
        }
    }
    return nullptr;
}

KPatternGroup* KPATTablePresenter::GroupOf(const KPattern* piece) const {
    const int index = m_layer.FindPatternGroup(piece);
    // A negative index from FindPatternGroup means the piece belongs to no group.
    return index >= 0 ? m_layer.GetAtPatternGroup(index) : nullptr;
}

std::vector<KPattern*> KPATTablePresenter::PiecesOfGroupRow(int groupRow) const {
    // Row 0 gives -1, and a row past the last group is out of range; both list the ungrouped
    // pieces. Row 3, for example, lists group 2.
    const int group = groupRow - 1;
    std::vector<KPattern*> candidates;
    if (group >= 0 && group < m_layer.GetPatternGroupCount()) {
        const KPatternGroup* chosen = m_layer.GetAtPatternGroup(group);
        for (int i = 0; i < chosen->GetPatternCount(); ++i) {
            candidates.push_back(chosen->GetAtPattern(i));
        }
    } else {
        for (int i = 0; i < m_layer.GetPatternCount(); ++i) {
            KPattern* piece = m_layer.GetAtPattern(i);
            if (piece && m_layer.FindPatternGroup(piece) < 0) {
                candidates.push_back(piece);
            }
        }
    }
    std::vector<KPattern*> pieces;
    // Makes two passes over the same candidates: visible pieces first, then hidden ones, each kept
    // in their original order. Null pieces are dropped.
    for (const bool visible : {true, false}) {
        for (KPattern* piece : candidates) {
            if (piece && (piece->GetVisible() != 0) == visible) {
                pieces.push_back(piece);
            }
        }
    }
    return pieces;
}

void KPATTablePresenter::BuildGroupGrid(KGridModel& groups, int clientWidth) const {
    const int count = m_layer.GetPatternGroupCount();
    // One extra row holds the ungrouped entry. The four columns split the client width equally; a
    // width of 403 gives 100 each, and the remainder is unused.
    groups.SetSize(count + 1, 4);
    Titles(groups, {"名称", "颜色", "经向缩水", "纬向缩水"});
    const int quarter = clientWidth / 4;
    Widths(groups, {quarter, quarter, quarter, quarter});
    groups.SetHighlightMode(1);
    groups.SetHighlightRowColor(kGroupHighlight);
    groups.SetHighlightColumnColor(kGroupHighlight);
    const int selected = m_layer.GetSelGroupIndex();
    // The selected group is highlighted at its index plus one. Without a valid selection the
    // highlight row is -1.
    groups.SetHighlightRow(selected >= 0 && selected < count ? selected + 1 : -1);
    groups.SetCurrentMarkMode(1);
    groups.SetCurrentRowColor(kCurrentMark);
    groups.SetCurrentColumnColor(kCurrentMark);

    // Row 0 is the fixed ungrouped row and carries only the kUngrouped label.
    KGridCell& ungrouped = *groups.GetCell(0, 0);
    ungrouped.type = 3;
    ungrouped.text = kUngrouped;
    for (int i = 0; i < count; ++i) {
        const KPatternGroup* group = m_layer.GetAtPatternGroup(i);
        KGridCell& name = *groups.GetCell(i + 1, 0);
        name.type = 3;
        name.text = group->GetName();
        name.phraseList = 1;
        // Name cells offer phrases from SysData/pgword.txt under the program folder.
        name.phraseFile = (KProgramFolder::Get() / "SysData" / "pgword.txt").string();
        name.rowTrigger = 1;
        KGridCell& colour = *groups.GetCell(i + 1, 1);
        colour.type = 7;
        // The colour is shown as its integer text, which WriteGroups parses back.
        colour.text = std::to_string(group->GetColor());
        double warp = 0;
        double weft = 0;
        group->GetShrink(warp, weft);
        groups.GetCell(i + 1, 2)->type = 2;
        // Shrinkage is formatted with six decimals and then trimmed.
        groups.GetCell(i + 1, 2)->text = Trimmed(warp, 6);
        groups.GetCell(i + 1, 3)->type = 2;
        groups.GetCell(i + 1, 3)->text = Trimmed(weft, 6);
    }
    for (int row = 0; row <= count; ++row) {
        groups.SetRowHeight(row, kRowHeight);
    }
    KFrame* frame = m_layer.GetSelFrame();
    // The selected frame is cast to a piece only when its frame ID is 1. The current cell goes to
    // that piece's group row, or to row 0 when there is no such piece or it is in no group.
    const auto* piece = frame && frame->GetFrameID() == 1 ? static_cast<const KPattern*>(frame) : nullptr;
    const int holder = piece ? m_layer.FindPatternGroup(piece) : -1;
    groups.SetCurrentCell(holder >= 0 ? holder + 1 : 0, 0);
}

void KPATTablePresenter::BuildPieceGrid(KGridModel& pieces, int groupRow, int clientWidth) const {
    const std::vector<KPattern*> list = PiecesOfGroupRow(groupRow);
    const int rows = static_cast<int>(list.size());
    // The row count equals the list length, so each row matches one list entry.
    pieces.SetSize(rows, kPieceColumns);
    Titles(pieces, {"名称", "数量", "方向", "角度", "裁片类型", "面料", "   "});
    const int usable = clientWidth - kLastColumnWidth;
    // The name column gets 3/8 of the usable width and five columns get an eighth each. For
    // example, a width of 810 leaves 800, which gives 300 and five times 100, plus 10 for the last
    // column.
    const int eighth = usable / 8;
    Widths(pieces, {static_cast<int>(usable * 0.375), eighth, eighth, eighth, eighth, eighth, kLastColumnWidth});
    pieces.SetTitleHeight(kRowHeight);
    pieces.SetCurrentMarkMode(1);
    pieces.SetCurrentRowColor(kCurrentMark);
    pieces.SetCurrentColumnColor(kCurrentMark);

    // The fabric choices start with an empty entry. On writing, FirstGroupNamed finds no group for
    // it unless some group's name is empty.
    std::vector<std::string> groupChoices{std::string()};
    for (int i = 0; i < m_layer.GetPatternGroupCount(); ++i) {
        groupChoices.push_back(m_layer.GetAtPatternGroup(i)->GetName());
    }
    const std::string phrases = (KProgramFolder::Get() / "SysData" / "piword.txt").string();
    // The first row is the default current row, and a row whose piece is the layer's selected
    // frame overrides it. An empty grid gets the current cell (-1, -1).
    int current = rows > 0 ? 0 : -1;
    for (int row = 0; row < rows; ++row) {
        const KPattern* piece = list[static_cast<size_t>(row)];
        const KPatternInfo& info = piece->GetPatternInfo();
        const auto cell = [&](int column, int type, std::string text) -> KGridCell& {
            KGridCell& c = *pieces.GetCell(row, column);
            c.type = type;
            c.text = std::move(text);
            return c;
        };
        KGridCell& name = cell(0, 3, piece->GetName());
        name.phraseList = 1;
        name.phraseFile = phrases;
        cell(1, 1, std::to_string(info.GetPatCount()));
        cell(2, 4, info.GetSingleDirect() ? kSingle : kDouble).choices = {kSingle, kDouble};
        // The angle column shows the grain line's angle with two decimals, trimmed.
        cell(3, 2, Trimmed(piece->GetSiLiuLineInfo().GetLineAng(), 2));
        cell(4, 4, info.GetCleanType() ? kClean : kCoarse).choices = {kClean, kCoarse};
        const KPatternGroup* group = GroupOf(piece);
        cell(5, 4, group ? group->GetName() : std::string()).choices = groupChoices;
        // Hidden pieces get kHidden in the last column, and visible pieces leave it empty.
        cell(6, 0, piece->GetVisible() ? std::string() : kHidden);
        pieces.SetRowHeight(row, kRowHeight);
        if (piece == m_layer.GetSelFrame()) {
            current = row;
        }
    }
    pieces.SetCurrentCell(current, current >= 0 ? 0 : -1);
    // This runs after Widths, so restored user widths take precedence over the computed ones.
    pieces.RestoreColumnWidths();
}

KPATTablePresenter::Picture KPATTablePresenter::BuildPicture(const KGridModel& pieces, int groupRow) const {
    Picture picture;
    int row = -1;
    int column = -1;
    // The picture follows the grid's current row, mapped through the same piece list. A missing or
    // out-of-range row leaves all three parts empty.
    pieces.GetCurrentCell(row, column);
    const std::vector<KPattern*> list = PiecesOfGroupRow(groupRow);
    if (row < 0 || row >= static_cast<int>(list.size())) {
        return picture;
    }
    const KPattern* piece = list[static_cast<size_t>(row)];
    if (const KPolygon* clean = piece->GetCleanOutline()) {
        picture.clean = *clean;
    }
    const KPolygon* coarse = piece->GetCoarseOutline();
    // Without a coarse outline, the clean one is shown in its place.
    picture.coarse = coarse ? *coarse : picture.clean;
    const tagKLINE& grain = piece->GetSiLiuLineInfo().GetLine();
    // The grain line becomes a two-point polyline from (x1, y1) to (x2, y2).
    picture.grain.m_x = {grain.x1, grain.x2};
    picture.grain.m_y = {grain.y1, grain.y2};
    return picture;
}

void KPATTablePresenter::WritePieces(const KGridModel& pieces, int groupRow) {
    const std::vector<KPattern*> list = PiecesOfGroupRow(groupRow);
    // Only rows present in both the grid and the list are written; an extra grid row or an extra
    // piece is ignored.
    const int rows = std::min(pieces.GetRowCount(), static_cast<int>(list.size()));
    for (int row = 0; row < rows; ++row) {
        KPattern* piece = list[static_cast<size_t>(row)];
        KPatternInfo& info = piece->GetPatternInfo();
        const std::string& name = Text(pieces, row, 0);
        piece->SetName(name);
        // The name goes to both the piece and its info.
        info.SetPatName(name);
        info.SetPatCount(KNumberText::ParseInt(Text(pieces, row, 1)));
        // Any text other than kSingle is written as double, and below, any text other than kClean
        // is written as coarse.
        info.SetSingleDirect(Text(pieces, row, 2) == kSingle ? 1 : 0);
        piece->GetSiLiuLineInfo().SetLineAng(KNumberText::ParseDouble(Text(pieces, row, 3)));
        info.SetCleanType(Text(pieces, row, 4) == kClean ? 1 : 0);

        KPatternGroup* present = GroupOf(piece);
        KPatternGroup* wanted = FirstGroupNamed(Text(pieces, row, 5));
        // If the piece stays in the same group, it is neither moved nor has its sew structure
        // touched.
        if (wanted == present) {
            continue;
        }
        if (present) {
            present->RemovePattern(piece);
        }
        if (!wanted) {
            // A piece that leaves every group loses its sew structure. A piece that joins a group
            // gets one if it lacks it.
            if (KSewCreate::IsSewedPAT(piece)) {
                KSewCreate::DestorySewStructPAT(piece);
            }
            continue;
        }
        wanted->AddPattern(piece);
        if (!KSewCreate::IsSewedPAT(piece)) {
            KSewCreate::CreateSewStructPAT(piece);
        }
    }
    // CreateAll runs once after all rows, so the layer is rebuilt from the edited pieces.
    m_layer.CreateAll(nullptr);
}

void KPATTablePresenter::WriteGroups(const KGridModel& groups, const std::string& styleName) {
    m_layer.SetName(styleName);
    // Row 0 is the ungrouped row, so group i is read from row i+1. The count is bounded by both
    // the grid rows and the groups.
    const int count = std::min(groups.GetRowCount() - 1, m_layer.GetPatternGroupCount());
    for (int i = 0; i < count; ++i) {
        KPatternGroup* group = m_layer.GetAtPatternGroup(i);
        group->SetName(Text(groups, i + 1, 0));
        // Colour and shrinkage texts are parsed back with KNumberText.
        group->SetColor(KNumberText::ParseInt(Text(groups, i + 1, 1)));
        group->SetShrink(KNumberText::ParseDouble(Text(groups, i + 1, 2)), KNumberText::ParseDouble(Text(groups, i + 1, 3)));
    }
    const int highlighted = groups.GetHighlightRow();
    // Highlight row h selects group h-1. Row 0, an out-of-range row or no highlight clears the
    // selection.
    m_layer.SetSelGroup(highlighted >= 1 && highlighted <= m_layer.GetPatternGroupCount()
                            ? m_layer.GetAtPatternGroup(highlighted - 1)
                            : nullptr);
}
