/*
 * Moves the unit names, the current unit index and two view colours between the settings and this
 * page.
 */
#include "marker/dialogs/ksyssettingpage2presenter.h"

#include "core/model/values/klenunittable.h"
#include "marker/model/settings/kmsystemvariable.h"

void KSysSettingPage2Presenter::Load(const KMSystemVariable& settings, const KLenUnitTable& units) {
    m_units.clear();
    for (int i = 0; i < units.GetCount(); ++i) m_units.push_back(units.GetAt(i)->GetUintName());
    // m_units and m_nUnit follow the table's own order, so the index can be passed straight back
    // in Store.
    m_nUnit = units.FindUint(units.GetCurrLenUnit());
    m_ground = static_cast<KColorRef>(settings.GetGroundColor());
    m_stripGrid = static_cast<KColorRef>(settings.GetStripGridColor());
}

void KSysSettingPage2Presenter::Store(KMSystemVariable& settings, KLenUnitTable& units) const {
    // An index out of range falls back to 0; for example, -1 with three units makes unit 0
    // current. An empty table leaves the current unit untouched.
    const int index = m_nUnit >= 0 && m_nUnit < units.GetCount() ? m_nUnit : 0;
    if (units.GetCount() > 0) units.SetCurrLenUnit(units.GetAt(index));
    settings.SetGroundColor(static_cast<int32_t>(m_ground));
    settings.SetStripGridColor(static_cast<int32_t>(m_stripGrid));
}
