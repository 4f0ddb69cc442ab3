#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/values/klenunit.h"

class KMBedInfo;

// The bed information page: name, spreading type, spread length in the
// display unit and plies. The unit is the one current when the page was
// loaded, so a unit changed elsewhere in the same sheet does not change what
// the shown length means.
class KBedInfoPagePresenter {
public:
    static constexpr int kIdTemplate = 144;
    static constexpr const char* kCaption = "排料信息";
    static constexpr int kIdName = 1021;
    static constexpr const char* kNameLabel = "床名称";
    static constexpr int kIdPaveType = 1023;
    static constexpr const char* kPaveTypeLabel = "铺布类型";
    static constexpr int kIdLength = 1024;
    static constexpr const char* kLengthLabel = "铺布长度";
    static constexpr int kIdLayers = 1026;
    static constexpr const char* kLayersLabel = "铺布层数";
    static constexpr const char* kLayersUnit = "层";
    static constexpr std::array<const char*, 4> kPaveTypes{"无铺布类型", "单向单跑皮", "单向双跑皮", "双向铺料"};

    // The record's values as the page shows them; unit null: millimetres.
    void Load(const KMBedInfo& info, const KLenUnit* unit);
    // The controls' values; a length or plies that is no number is refused
    // with the shared message and nothing is taken.
    bool Take(std::string_view name, std::string_view length, std::string_view layers, int paveType);
    // What was taken into the record.
    void Store(KMBedInfo& info) const;
    // The unit's name, empty without one.
    std::string UnitName() const { return m_unit ? m_unit->GetUintName() : std::string(); }

    std::string m_strName;
    std::string m_strLength;
    std::string m_strLayers;
    int m_nPaveType = 0;  // -1: none chosen

private:
    std::optional<KLenUnit> m_unit;
    double m_dLength = 0;
    int32_t m_nLayers = 0;
};
