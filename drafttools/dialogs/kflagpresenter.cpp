/*
 * Backs the mark dialog. Opening remembers the first mark's type, three data values and cut flag,
 * and fills the fields from that mark. A type chosen in the list is applied to the first mark at
 * once. OK writes the sizes and cut to the first mark and copies them to the rest, and Cancel puts
 * the remembered state back. Cancel relies on what a successful OnInitDialog stored.
 */
#include "drafttools/dialogs/kflagpresenter.h"

#include <algorithm>

#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "platform/ui/kprompt.h"

std::vector<std::string> KFlagPresenter::GetTypes() const {
    // A temporary mark of the kind supplies the type captions.
    return m_bInner ? KInnerFlag().EnumFlagType() : KOuterFlag().EnumFlagType();
}

bool KFlagPresenter::OnInitDialog() {
    if (m_arrFlag.empty()) {
        return false;
    }
    KFlagData& first = *m_arrFlag.front();
    m_nOldType = first.GetFlagType();
    // All three data slots are saved whatever the type's data count, so Cancel can restore each
    // one.
    for (int i = 0; i < 3; ++i) {
        m_oldValues[static_cast<std::size_t>(i)] = *first.GetData(i);
    }
    m_nOldCut = first.GetCutFlag();
    FillFromFirst();
    return true;
}

int KFlagPresenter::GetType() const {
    return m_arrFlag.empty() ? -1 : m_arrFlag.front()->GetFlagType();
}

void KFlagPresenter::FillFromFirst() {
    const KFlagData& first = *m_arrFlag.front();
    const int count = first.GetDataCount();
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_dSize[at] = 0;
        // Slots past the type's data count are disabled, with an empty label and size 0; a count
        // of 2, for example, leaves only the third slot off.
        m_bSizeEnabled[at] = i < count;
        m_strLabels[at] = i < count ? first.GetData(i)->GetDataName() : std::string();
        if (i < count) {
            m_dSize[at] = first.GetData(i)->GetUserValue();
        }
    }
    m_nCutType = first.GetCutFlag() ? 1 : 0;
}

void KFlagPresenter::OnTypeChosen(int type) {
    if (m_arrFlag.empty()) {
        return;
    }
    KFlagData& first = *m_arrFlag.front();
    // The data are saved before InitFlagType so that, once the fields show the new type's names
    // and values, the first mark's three data get their earlier contents back.
    std::array<KData, 3> kept;
    for (int i = 0; i < 3; ++i) {
        kept[static_cast<std::size_t>(i)] = *first.GetData(i);
    }
    first.InitFlagType(type);
    FillFromFirst();
    for (int i = 0; i < 3; ++i) {
        *first.GetData(i) = kept[static_cast<std::size_t>(i)];
    }
}

bool KFlagPresenter::OnOK(int type) {
    if (m_arrFlag.empty()) {
        return false;
    }
    // A negative type means none is chosen: the message is shown and the dialog stays open.
    if (type < 0) {
        KPrompt::Message(kNoType);
        return false;
    }
    KFlagData& first = *m_arrFlag.front();
    first.InitFlagType(type);
    // At most three sizes are written, and each data text is cleared before its user value is set.
    const int count = std::min(first.GetDataCount(), 3);
    for (int i = 0; i < count; ++i) {
        first.GetData(i)->SetData("");
        first.GetData(i)->SetUserValue(m_dSize[static_cast<std::size_t>(i)]);
    }
    // Any nonzero cut choice is stored as 1.
    const int cut = m_nCutType != 0 ? 1 : 0;
    first.SetCutFlag(cut);
    // Marks after the first get the type, then a copy of all three of the first mark's data and
    // the same cut flag.
    for (std::size_t at = 1; at < m_arrFlag.size(); ++at) {
        KFlagData& mark = *m_arrFlag[at];
        mark.InitFlagType(type);
        for (int i = 0; i < 3; ++i) {
            *mark.GetData(i) = *first.GetData(i);
        }
        mark.SetCutFlag(cut);
    }
    return true;
}

void KFlagPresenter::OnCancel() {
    if (m_arrFlag.empty()) {
        return;
    }
    KFlagData& first = *m_arrFlag.front();
    // The type is re-initialised only when it changed; the saved data and cut flag are then
    // written over it.
    if (first.GetFlagType() != m_nOldType) {
        first.InitFlagType(m_nOldType);
    }
    for (int i = 0; i < 3; ++i) {
        *first.GetData(i) = m_oldValues[static_cast<std::size_t>(i)];
    }
    first.SetCutFlag(m_nOldCut);
}
