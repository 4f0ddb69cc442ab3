#pragma once

#include <string>

class KLenUnit;

// A small calculator: lengths between the display unit and yards, and the
// weights of knitted and down fabrics. Its values are kept nowhere.
class KUnitConvertPresenter {
public:
    static constexpr int kIdDialog = 166;
    static constexpr const char* kCaption = "单位换算";
    static constexpr int kIdUnitLabel = 1064;
    static constexpr const char* kUnitLabel = "单位";
    static constexpr int kIdExpression = 1056;
    static constexpr int kIdResult = 1066;
    static constexpr int kIdEquals = 1065;
    static constexpr int kIdLength = 1057;
    static constexpr int kIdYards = 1058;
    static constexpr int kIdKnitLength = 1044;
    static constexpr int kIdKnitWidth = 1051;
    static constexpr int kIdKnitWeight = 1052;
    static constexpr int kIdKnitLoss = 1053;
    static constexpr int kIdDownLength = 1054;
    static constexpr int kIdDownWidth = 1055;
    static constexpr int kIdToYards = 1060;
    static constexpr int kIdFromYards = 1061;
    static constexpr int kIdKnit = 1062;
    static constexpr int kIdDown = 1063;
    static constexpr const char* kToYardsText = "当前单位转换为码单位";
    static constexpr const char* kFromYardsText = "码单位转换为当前单位";
    static constexpr const char* kKnitText = "计算针织克重";
    static constexpr const char* kDownText = "计算羽绒克重";
    static constexpr const char* kComputeText = "计算";
    static constexpr const char* kExitText = "退出";
    // One yard in millimetres.
    static constexpr double kYardMm = 914.4;

    // The display unit, not owned; none: millimetres.
    explicit KUnitConvertPresenter(const KLenUnit* unit = nullptr) : m_unit(unit) {}

    // One yard in the display unit, "%f" without trailing zeros.
    std::string YardFactor() const;
    // The expression of the ticked radio, evaluated into the result.
    void Compute();
    // The expression as typed, evaluated into the result.
    void EvaluateTyped();

    int m_nMode = kIdToYards;
    std::string m_strUnitLabel;
    std::string m_strExpression;
    std::string m_strResult = "0";
    std::string m_strLength = "0";
    std::string m_strYards = "0";
    std::string m_strKnitLength = "0";
    std::string m_strKnitWidth = "0";
    std::string m_strKnitWeight = "0";
    std::string m_strKnitLoss = "0";
    std::string m_strDownLength = "0";
    std::string m_strDownWidth = "0";

private:
    const KLenUnit* m_unit;
};
