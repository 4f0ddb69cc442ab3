#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/model/values/klenunit.h"

class KMaterial;

// The fabric page: name, type, width, shrinkage in per cent, stripe margins
// and widths in the display unit, direction, and (on a bed's page, not on
// the default fabric's) gram weight and waste in per cent. As on the bed
// page, the unit is the one current when the page was loaded.
class KFabricPagePresenter {
public:
    static constexpr int kIdTemplate = 141;
    static constexpr const char* kCaption = "面料信息";
    static constexpr int kIdName = 1001;
    static constexpr int kIdType = 1003;
    static constexpr int kIdWidth = 1002;
    static constexpr int kIdWarp = 1005;
    static constexpr int kIdWeft = 1006;
    static constexpr int kIdMarginX = 1007;
    static constexpr int kIdMarginY = 1008;
    static constexpr int kIdStripX = 1009;
    static constexpr int kIdStripY = 1010;
    static constexpr int kIdDirection = 1000;
    static constexpr int kIdWeight = 10044;
    static constexpr int kIdWaste = 10045;
    static constexpr const char* kPhraseFile = "SysData/pgword.txt";
    static constexpr std::array<const char*, 4> kTypes{"面料", "里料", "辅料", "其他"};
    static constexpr std::array<const char*, 2> kDirections{"无方向", "有方向"};
    static constexpr std::array<double, 5> kPresetWidths{700, 900, 1440, 1500, 2000};
    static constexpr int kFirstDirection = 1;
    static constexpr int kFirstType = 0;
    static constexpr int kFirstWidth = 3;

    // The number edits, in the order Take reads them.
    enum Number { kWarp, kWeft, kMarginX, kMarginY, kStripX, kStripY, kWeight, kWaste, kNumberCount };
    static constexpr std::array<int, kNumberCount> kNumberIds{kIdWarp,    kIdWeft,  kIdMarginX, kIdMarginY,
                                                              kIdStripX,  kIdStripY, kIdWeight, kIdWaste};

    // withWeight: the page has the weight and waste edits.
    explicit KFabricPagePresenter(bool withWeight = true) : m_withWeight(withWeight) {}
    bool HasWeight() const { return m_withWeight; }

    // The preset widths in the unit, truncated to whole numbers.
    static std::vector<std::string> PresetWidths(const KLenUnit* unit);
    void Load(const KMaterial& fabric, const KLenUnit* unit);
    // The controls' values (numbers by Number; weight and waste ignored
    // without them); a number edit that is no number is refused with the
    // shared message and nothing is taken. The width reads as a decimal,
    // text that is none as 0.
    bool Take(const std::string& name, const std::string& type, const std::string& width,
              const std::array<std::string, kNumberCount>& numbers, int direction);
    void Store(KMaterial& fabric) const;
    std::string UnitName() const { return m_unit ? m_unit->GetUintName() : std::string(); }

    std::string m_strName;
    std::string m_strType;
    std::string m_strWidth;
    std::array<std::string, kNumberCount> m_numbers;
    int m_nDirection = kFirstDirection;

private:
    double In(double shown) const { return m_unit ? m_unit->ConvertIn(shown) : shown; }
    double Out(double mm) const { return m_unit ? m_unit->ConvertOut(mm) : mm; }

    bool m_withWeight;
    std::optional<KLenUnit> m_unit;
    std::array<double, kNumberCount> m_values{};
    double m_dWidth = 0;
};
