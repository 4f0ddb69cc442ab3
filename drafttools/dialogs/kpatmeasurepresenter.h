#pragma once

#include <string>
#include <vector>

#include "drafttools/dialogs/kmeasureitem.h"

class KFrame;
class KLayer;

// The piece measurement viewer without its window. Mode 2 grades the piece
// size by size and lists its clean and cut outline lengths (and, for a
// locked piece, those of its hand-corrected graded pieces); mode 1 grades
// each measured item's piece and lists the items' lengths with a total. The
// layer, the groups' shrinkage and the locked pieces' graded pieces are as
// before once a fill is over.
class KPATMeasurePresenter {
public:
    static constexpr int kIdDialog = 4161;
    static constexpr int kIdList = 4051;
    static constexpr int kIdNoShrink = 4176;
    static constexpr const char* kCaption = "裁片测量观察";
    static constexpr const char* kNoShrinkText = "不缩水测量";
    static constexpr int kColumnWidth = 70;
    static constexpr int kFirstColumnWidth = 80;  // outside mode 1

    // The layer holding the pieces and their groups; not owned.
    void SetLayer(KLayer* layer) { m_layer = layer; }
    void SetFrame(KFrame* piece) { m_piece = piece; }
    void SetMode(int mode) { m_mode = mode; }
    void AddMeasureItem(const KMeasureItem& item) { m_items.push_back(item); }

    // "长度测量", nine spaces, "长度单位:" and the unit; the plain caption
    // without a size table, its units or a current unit.
    std::string GetCaption() const;
    // False, with the message, when a piece concerned lies in no group of
    // the layer: the dialog then closes with OK at once.
    bool OnInitDialog();
    // Whether a group concerned has a shrinkage, so 4176 is enabled.
    bool CanMeasureWithoutShrink() const;
    std::vector<std::string> GetColumns() const;
    int GetColumnWidth(int column) const;
    // Measures again; without shrinkage while the flag is set.
    void FillData();
    void OnNoShrink(bool checked);
    // A double click on an item's row (mode 1) flips its sign.
    void OnDblClickRow(int row);

    const std::vector<std::vector<std::string>>& GetRows() const { return m_rows; }
    const std::vector<KMeasureItem>& GetItems() const { return m_items; }

private:
    void FillSeamLengths();
    void FillItems();
    // The pieces concerned: every item's piece in mode 1, else the piece.
    std::vector<KFrame*> Pieces() const;
    bool AllGrouped() const;

    KLayer* m_layer = nullptr;
    bool m_noShrink = false;
    int m_mode = 0;
    KFrame* m_piece = nullptr;
    std::vector<KMeasureItem> m_items;
    std::vector<std::vector<std::string>> m_rows;
};
