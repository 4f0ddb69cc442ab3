#pragma once

#include <string>
#include <vector>

class KLayer;
class KPattern;
class KPatternGroup;
class KSizeCol;
class KSizeGroup;

// The piece-selection dialog (220 "选择裁片"): ticked lists of the current
// group's sizes, the top layer's pattern groups and the visible pieces of the
// ticked groups. The incoming selection sets the ticks; a group ticked again
// shows its pieces with the incoming ticks. Pieces in no group never appear.
class KOutputSelectPresenter {
public:
    static constexpr int kTemplate = 220;
    static constexpr const char* kTitle = "选择裁片";
    static constexpr int kIdSizes = 1027;
    static constexpr int kIdPieces = 1028;
    static constexpr int kIdGroups = 1012;
    static constexpr const char* kSizeColumn = "规格";
    static constexpr const char* kPieceColumn = "裁片名称";
    static constexpr const char* kGroupColumn = "组名称";

    struct Row {
        std::string text;
        bool checked = true;
    };

    // Either may be null (no size table, no top layer).
    KOutputSelectPresenter(KSizeGroup* sizes, KLayer* layer, std::vector<KSizeCol*> cols,
                           std::vector<KPatternGroup*> groups, std::vector<KPattern*> pieces);

    const std::vector<Row>& GetSizeRows() const { return m_sizeRows; }
    const std::vector<Row>& GetGroupRows() const { return m_groupRows; }
    const std::vector<Row>& GetPieceRows() const { return m_pieceRows; }
    void SetSizeChecked(int row, bool checked);
    void SetPieceChecked(int row, bool checked);
    // Rebuilds the piece rows with the incoming pieces' ticks.
    void SetGroupChecked(int row, bool checked);

    // The ticked size columns, groups and pieces, in table order.
    void Accept();
    const std::vector<KSizeCol*>& GetCols() const { return m_cols; }
    const std::vector<KPatternGroup*>& GetGroups() const { return m_groups; }
    const std::vector<KPattern*>& GetPieces() const { return m_pieces; }

private:
    // The visible pieces of the ticked groups, in group order.
    std::vector<KPattern*> ListedPieces() const;
    void RebuildPieces();

    KSizeGroup* m_sizes;
    KLayer* m_layer;
    std::vector<KSizeCol*> m_cols;
    std::vector<KPatternGroup*> m_groups;
    std::vector<KPattern*> m_pieces;
    std::vector<Row> m_sizeRows;
    std::vector<Row> m_groupRows;
    std::vector<Row> m_pieceRows;
};
