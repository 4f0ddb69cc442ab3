#pragma once

#include <string>
#include <vector>

class KLayer;
class KLenUnit;
class KPattern;
class KSizeTable;

// Dialog 191 "估计用料": the fabric an order needs. Size list 1057 ("规格",
// "件数", check boxes: one row per size column, count 1, ticked), group
// choice 1058 ("全部组", then every group), piece list 1059 ("裁片名称",
// "裁片数量"), "增加" 1060 and "减少" 1061 on the selected size rows, marker
// width 1062 in the display unit (unit name in 1064), utilisation 1063 (%),
// gram weight 1084 and loss 1085 (%). "计算用料" (OK) reports in a message box
// and the dialog stays open.
class KEstimatePresenter {
public:
    static constexpr int kTemplate = 191;
    static constexpr const char* kTitle = "估计用料";
    static constexpr int kIdSizes = 1057;
    static constexpr int kIdGroup = 1058;
    static constexpr int kIdPieces = 1059;
    static constexpr int kIdIncrease = 1060;
    static constexpr int kIdDecrease = 1061;
    static constexpr int kIdWidth = 1062;
    static constexpr int kIdUtilisation = 1063;
    static constexpr int kIdUnit = 1064;
    static constexpr int kIdWeight = 1084;
    static constexpr int kIdLoss = 1085;
    static constexpr const char* kAllGroups = "全部组";
    static constexpr double kDefaultWidthMm = 1440;
    static constexpr const char* kNoSizes = "无尺寸表!";
    static constexpr const char* kNotGraded = "裁片没有放码或没有更新,请重新放码!";
    static constexpr const char* kLossRange = "损耗率必须在0%-100%范围内,请重新输入";
    static constexpr const char* kReportCaption = "用料长度";

    struct SizeRow {
        std::string name;
        int count = 1;
        bool ticked = true;
    };
    struct PieceRow {
        std::string name;
        int count = 0;
    };
    // What the fields hold, as typed.
    struct Fields {
        std::string width;
        std::string utilisation;
        std::string weight;
        std::string loss;
    };

    // The unit may be null (millimetres).
    KEstimatePresenter(KLayer* layer, KSizeTable* sizes, const KLenUnit* unit);

    std::vector<SizeRow>& GetSizes() { return m_sizes; }
    std::vector<std::string> GroupChoices() const;
    // The first group of that name gives its visible pieces; no such group
    // gives the visible pieces of every group in turn. Ungrouped pieces never.
    std::vector<KPattern*> PiecesOf(const std::string& choice) const;
    std::vector<PieceRow> PieceRows(const std::string& choice) const;
    // +1 and ticked; -1 not below 0, unticked at 0.
    void Increase(const std::vector<int>& rows);
    void Decrease(const std::vector<int>& rows);

    std::string GetUnitName() const;
    // The fields' texts in effect: the defaults, then what was last taken.
    const Fields& GetFields() const { return m_fields; }
    // "计算用料": takes the fields (one that is no number brings the number
    // message, and it and the fields taken after it keep their values), then
    // estimates. False, with its message, when the estimate cannot be made;
    // true with the report shown.
    bool Compute(const std::string& choice, const Fields& fields);
    const std::string& GetReport() const { return m_report; }

private:
    KLayer* m_layer;
    KSizeTable* m_sizeTable;
    const KLenUnit* m_unit;
    std::vector<SizeRow> m_sizes;
    Fields m_fields;
    std::string m_report;
};
