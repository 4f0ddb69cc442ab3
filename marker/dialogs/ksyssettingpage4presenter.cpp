/*
 * Holds the start-up sound, the autosave minutes as both text and number, and three tip flags.
 * Load fills them from the settings, Take accepts edited values, and Store writes them back.
 */
#include "marker/dialogs/ksyssettingpage4presenter.h"

#include "marker/model/settings/kmsystemvariable.h"
#include "platform/ui/kdialognumber.h"

void KSysSettingPage4Presenter::Load(const KMSystemVariable& settings) {
    m_bSing = settings.GetSing() != 0;
    m_nAutoSave = settings.GetAutoSaveTime();
    m_strAutoSave = std::to_string(m_nAutoSave);
    // Tip order is overlap, right-button overlap, then rotate, matching kTips and the indices used
    // in Store.
    m_tips = {settings.GetOverlapMessageTip() != 0, settings.GetRBOverlapMessageTip() != 0,
              settings.GetRotateMessageTip() != 0};
}

bool KSysSettingPage4Presenter::Take(bool sing, const std::string& autoSave, const std::array<bool, 3>& tips) {
    int32_t minutes = 0;
    // The interval is checked before any member is assigned, so a refused entry leaves every
    // member as it was. m_strAutoSave and m_nAutoSave therefore always change together.
    if (!KDialogNumber::CheckWhole(autoSave, minutes)) return false;
    m_bSing = sing;
    m_strAutoSave = autoSave;
    m_nAutoSave = minutes;
    m_tips = tips;
    return true;
}

void KSysSettingPage4Presenter::Store(KMSystemVariable& settings) const {
    settings.SetSing(m_bSing ? 1 : 0);
    settings.SetAutoSaveTime(m_nAutoSave);
    settings.SetOverlapMessageTip(m_tips[0] ? 1 : 0);
    settings.SetRBOverlapMessageTip(m_tips[1] ? 1 : 0);
    settings.SetRotateMessageTip(m_tips[2] ? 1 : 0);
}
