/*
 * Fills the bed information page from a bed record, takes the edited texts back after checking the
 * numbers, and writes them to the record. Load must come before Take, because Take converts the
 * length with the unit Load kept.
 */
#include "marker/dialogs/kbedinfopagepresenter.h"

#include "core/model/values/knumbertext.h"
#include "marker/model/bed/kmbedinfo.h"
#include "platform/ui/kdialognumber.h"

void KBedInfoPagePresenter::Load(const KMBedInfo& info, const KLenUnit* unit) {
    m_unit = unit ? std::optional<KLenUnit>(*unit) : std::nullopt;
    m_strName = info.GetName();
    m_dLength = info.GetLength();
    m_strLength = FormatNumberText(m_unit ? m_unit->ConvertOut(m_dLength) : m_dLength);
    m_nLayers = info.GetLayerCount();
    m_strLayers = std::to_string(m_nLayers);
    m_nPaveType = info.GetPaveType();
}

bool KBedInfoPagePresenter::Take(std::string_view name, std::string_view length, std::string_view layers,
                                 int paveType) {
    double shown = 0;
    int32_t plies = 0;
    if (!KDialogNumber::Check(length, shown) || !KDialogNumber::CheckWhole(layers, plies)) return false;
    m_strName = std::string(name);
    m_strLength = std::string(length);
    m_strLayers = std::string(layers);
    // The shown length goes back to millimetres, while the text fields keep exactly what was
    // typed.
    m_dLength = m_unit ? m_unit->ConvertIn(shown) : shown;
    m_nLayers = plies;
    m_nPaveType = paveType;
    return true;
}

void KBedInfoPagePresenter::Store(KMBedInfo& info) const {
    info.SetName(m_strName);
    info.SetLength(m_dLength);
    info.SetLayerCount(m_nLayers);
    info.SetPaveType(m_nPaveType);
}
