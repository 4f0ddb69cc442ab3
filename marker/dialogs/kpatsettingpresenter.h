#pragma once

#include <string>
#include <utility>
#include <vector>

class KLenUnit;
class KMaker;
class KMBed;
class KMMarkEnding;
class KPATGridModel;
struct KPATGridCell;

// The piece settings of the selected bed, size by size: the size list
// (all sizes, then each file's sizes), a grid row per chosen piece under an
// all-pieces row, and what a committed cell writes into the pieces and their
// placed copies at once. Deleting by size removes the chosen pieces with the
// patterns, groups and files they leave empty.
class KPATSettingPresenter {
public:
    static constexpr int kIdDialog = 10012;
    static constexpr const char* kCaption = "裁片设置";
    static constexpr const char* kUnitCaption = "  单位:";
    static constexpr const char* kNoUnit = "毫米";
    static constexpr int kIdSizeList = 10021;
    static constexpr const char* kSizeLabel = "号型";
    static constexpr int kIdGridPlace = 10020;
    static constexpr const char* kGridLabel = "裁片信息";
    static constexpr int kIdGrid = 1;
    static constexpr const char* kFocusButton = "焦点";
    static constexpr const char* kAllSizes = "全部号型";
    static constexpr const char* kAskAll = "是否所有裁片设置为当前输入值?";
    static constexpr const char* kAskAllCaption = "设置";
    static constexpr const char* kAskDeleteChosen = "是否删除选择列表文件?";
    static constexpr const char* kAskDeleteAll = "是否删除全部文件?";
    static constexpr const char* kDeleteCaption = "删除";
    static constexpr int kRowHeight = 24;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kPictureSize = 24;

    enum Column {
        kName = 0,
        kColor = 1,
        kRevColor = 2,
        kGroup = 3,
        kSize = 4,
        kCount = 5,
        kLeft = 6,
        kRight = 7,
        kFlipped = 8,
        kSpace = 9,
        kRotate = 10,
        kShownCount = 11,  // only in mark mode
    };

    // The controller is not owned; null stands for none.
    explicit KPATSettingPresenter(KMaker* maker) : m_maker(maker) {}

    // The caption with the display unit's name.
    std::string Caption() const;
    // "全部号型", then a size name per file and size ("<款式%d>  " before it
    // when the bed has several files).
    std::vector<std::string> SizeEntries() const;
    // The pieces of the selected entries (indexes into SizeEntries, in
    // ascending order); every piece when none or "全部号型" is selected.
    std::vector<KMMarkEnding*> ChosenPieces(const std::vector<int>& selected) const;

    // Rebuilds the grid from the chosen pieces for a grid client that wide;
    // empty without a layer or bed. The owner updates the scrolling.
    void FillGrid(KPATGridModel& grid, const std::vector<int>& selected, int clientWidth);
    // Every column (header and body) the grid width divided by their count.
    static void SpreadColumns(KPATGridModel& grid, int gridWidth);
    const std::vector<KMMarkEnding*>& Pieces() const { return m_pieces; }

    // A committed cell: its value into the targeted pieces and their placed
    // copies. True when the grid must be refilled (an all-pieces or colour
    // change).
    bool OnCellChanged(const KPATGridCell& record);
    // The Delete key in the size list: asks, then removes the chosen
    // pieces (all with nothing chosen) with their placed groups. True when
    // the owner must refill the list and the grid.
    bool DeleteChosen(const std::vector<int>& selected);

private:
    KMBed* Bed() const;
    const KLenUnit* Unit() const;
    // The (file, size) pair of every size entry after the first.
    std::vector<std::pair<int, int>> SizePairs() const;
    // The selected size entries; none when "全部号型" is selected.
    std::vector<std::pair<int, int>> ChosenPairs(const std::vector<int>& selected) const;
    void FillRow(KPATGridModel& grid, int row, const KMMarkEnding* piece, bool allRow) const;
    // Writes the column's value into one piece.
    void Apply(KMMarkEnding& piece, int column, const KPATGridCell& record) const;
    // Ends the current view's tool, so it lets go of groups about to go.
    static void ResetCurrentTool();

    KMaker* m_maker;
    std::vector<KMMarkEnding*> m_pieces;  // shown, not owned
};
