/*
 * Moves a fabric record into page values and back. Load converts lengths to the display unit and
 * ratios to per cent, and keeps both the numbers and their texts. Take checks the number edits
 * into a copy before committing them. Store converts back and writes weight and waste only on a
 * page that has those edits.
 */
#include "marker/dialogs/kfabricpagepresenter.h"

#include <cmath>

#include "core/model/values/knumbertext.h"
#include "marker/model/fabric/kmaterial.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"

std::vector<std::string> KFabricPagePresenter::PresetWidths(const KLenUnit* unit) {
    std::vector<std::string> widths;
    // Truncated, not rounded, so a converted 56.69 shows as 56.
    for (const double mm : kPresetWidths) widths.push_back(FormatNumberText(std::trunc(unit ? unit->ConvertOut(mm) : mm)));
    return widths;
}

void KFabricPagePresenter::Load(const KMaterial& fabric, const KLenUnit* unit) {
    m_unit = unit ? std::optional<KLenUnit>(*unit) : std::nullopt;
    m_strName = fabric.GetMatName();
    m_strType = fabric.GetMatType();
    m_strWidth = FormatNumberText(Out(fabric.GetMatWidth()));
    double a = 0, b = 0;
    fabric.GetMatRatio(a, b);
    // The record holds ratios as fractions and the page as per cent, e.g. 0.02 shows as 2; Store
    // multiplies by 0.01 again.
    m_values[kWarp] = a * 100;
    m_values[kWeft] = b * 100;
    fabric.GetOffset(a, b);
    m_values[kMarginX] = Out(a);
    m_values[kMarginY] = Out(b);
    fabric.GetStrip(a, b);
    m_values[kStripX] = Out(a);
    m_values[kStripY] = Out(b);
    m_values[kWeight] = fabric.GetGramWeight();
    m_values[kWaste] = fabric.GetMaterialWaste() * 100;
    for (int i = 0; i < kNumberCount; ++i) m_numbers[static_cast<size_t>(i)] = FormatNumberText(m_values[static_cast<size_t>(i)]);
    m_nDirection = fabric.GetDirect() != 0 ? 1 : 0;
}

bool KFabricPagePresenter::Take(const std::string& name, const std::string& type, const std::string& width,
                                const std::array<std::string, kNumberCount>& numbers, int direction) {
    // Checking into a copy means a refused edit leaves every held value untouched. Without weight
    // edits the loop stops before kWeight, so weight and waste keep the values from Load.
    std::array<double, kNumberCount> values = m_values;
    const int count = m_withWeight ? kNumberCount : kWeight;
    for (int i = 0; i < count; ++i) {
        if (!KDialogNumber::Check(numbers[static_cast<size_t>(i)], values[static_cast<size_t>(i)])) return false;
    }
    m_strName = name;
    m_strType = type;
    m_strWidth = width;
    m_dWidth = KNumberText::ParseDouble(width);
    for (int i = 0; i < count; ++i) m_numbers[static_cast<size_t>(i)] = numbers[static_cast<size_t>(i)];
    m_values = values;
    m_nDirection = direction;
    return true;
}

void KFabricPagePresenter::Store(KMaterial& fabric) const {
    fabric.SetMatName(m_strName);
    fabric.SetMatType(m_strType);
    fabric.SetMatWidth(In(m_dWidth));
    fabric.SetMatRatio(m_values[kWarp] * 0.01, m_values[kWeft] * 0.01);
    fabric.SetOffset(In(m_values[kMarginX]), In(m_values[kMarginY]));
    fabric.SetStrip(In(m_values[kStripX]), In(m_values[kStripY]));
    fabric.SetDirect(m_nDirection != 0 ? 1 : 0);
    if (m_withWeight) {
        fabric.SetGramWeight(m_values[kWeight]);
        fabric.SetMaterialWaste(m_values[kWaste] * 0.01);
    }
}
