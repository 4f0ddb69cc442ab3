#pragma once

#include <string>
#include <vector>

class KLayer;
class KPattern;

// Dialog 170 "显示": which ghost frames of the pieces are shown. The drop
// list 1068 offers "全部" and, with a piece, its name; the check list 1043
// (one column "裁片名") shows for entry 0 the rows "结构图", "原版层",
// "中间层" ticked from the piece's flags 0, 1, 2, for entry 1 one row per
// ghost frame of the piece ("结构图", then the frames' names).
class KIllusionPresenter {
public:
    static constexpr int kTemplate = 170;
    static constexpr const char* kTitle = "显示";
    static constexpr int kIdChoice = 1068;
    static constexpr int kIdList = 1043;
    static constexpr const char* kColumn = "裁片名";

    struct Row {
        std::string text;
        bool ticked = false;
    };

    // The piece may be null.
    KIllusionPresenter(KLayer* layer, KPattern* piece);

    std::vector<std::string> Choices() const;
    // The rows of the entry (refilled whenever the choice is confirmed).
    std::vector<Row> Rows(int entry) const;
    // OK: entry 1 sets every ghost flag of the piece from its row; entry 0
    // gives every piece of the layer flag 0 from row 0, flag 1 from row 1 and
    // flags 2 to its last from row 2.
    void Accept(int entry, const std::vector<bool>& ticks);

private:
    KLayer* m_layer;
    KPattern* m_piece;
};
