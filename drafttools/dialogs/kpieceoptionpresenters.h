#pragma once

#include <array>
#include <string>

class KSymbolData;
class KZhiKouLineData;

// The small option dialogs of piece annotations without their windows.
// Lengths show in the current length unit and are stored in millimetres.

// Shrinkage rates in percent.
class KShrinkPresenter {
public:
    static constexpr int kIdDialog = 4166;
    static constexpr const char* kCaption = "缩水设置";
    static constexpr int kIdHorizontal = 4083;
    static constexpr int kIdVertical = 4084;
    static constexpr const char* kHorizontalLabel = "横向缩水率";
    static constexpr const char* kVerticalLabel = "纵向缩水率";

    double m_dHorizontal = 0;
    double m_dVertical = 0;
};

// Size, offsets, angle (degrees) and cut flag of a symbol.
class KSymbolPresenter {
public:
    static constexpr int kIdDialog = 4164;
    static constexpr const char* kCaption = "符号";
    static constexpr int kIdSize = 4074;
    static constexpr int kIdName = 4070;
    static constexpr int kIdOffsetX = 4071;
    static constexpr int kIdOffsetY = 4072;
    static constexpr int kIdAngle = 4073;
    static constexpr std::array<int, 3> kIdUnits{4075, 4076, 4078};
    static constexpr int kIdCut = 4336;

    // The unit name and, with a symbol, its fields in the current unit.
    void OnInitDialog();
    // The fields stored into the symbol, when there is one.
    void OnOK();

    double m_dSize = 0;
    std::string m_strName;
    double m_dOffsetX = 0;
    double m_dOffsetY = 0;
    double m_dAngle = 0;
    std::string m_strUnit;
    int m_nCutType = 0;
    int m_bKeepName = 0;
    KSymbolData* m_pSymbol = nullptr;  // not owned
};

// Width and end trims of a facing line.
class KZhiKouPresenter {
public:
    static constexpr int kIdDialog = 4167;
    static constexpr const char* kCaption = "止口线";
    static constexpr int kIdTail = 4178;
    static constexpr int kIdHead = 4177;
    static constexpr int kIdUnit = 4086;
    static constexpr int kIdWidth = 4085;
    // List entries: index 0 trims.
    static constexpr std::array<const char*, 2> kTrimEntries{"是", "否"};

    void OnInitDialog();
    void OnOK();

    int m_nTail = 0;
    int m_nHead = 0;
    std::string m_strUnit;
    double m_dWidth = 0;
    KZhiKouLineData* m_pLine = nullptr;  // not owned
};

// The point count of a simulation; -1 computes it.
class KSimulatePresenter {
public:
    static constexpr int kIdDialog = 4308;
    static constexpr const char* kCaption = "模拟设置";
    static constexpr int kIdCount = 4331;
    static constexpr int kIdAuto = 4332;

    bool IsAutomatic() const { return m_nCount <= 0; }
    // The edit's text at opening: the count when there is one.
    std::string GetCountText() const;
    // False (the dialog stays) when the count is asked and no number.
    bool OnOK(bool automatic, const std::string& countText);

    int m_nCount = -1;
};

// The current length unit's name ("毫米" when none) and its conversions.
namespace KPieceOptionUnit {
std::string Name();
double ToUser(double mm);
double ToMm(double user);
}  // namespace KPieceOptionUnit
