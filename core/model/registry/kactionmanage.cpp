/*
 * Implements the action list on an owned list and routes each static call to the manager
 * KGlobalData returns, so the statics act on whatever instance is installed at the time of the
 * call.
 */
#include "core/model/registry/kactionmanage.h"

#include "core/model/registry/kglobaldata.h"

KActionManage::~KActionManage() = default;

int KActionManage::_GetSize() const { return m_actions.GetSize(); }

KAction* KActionManage::_GetAt(int index) const { return m_actions.GetAt(index); }

void KActionManage::_Add(int code, const std::string& text) {
    auto action = std::make_unique<KAction>();
    action->_SetAction(code, text);
    m_actions.Add(std::move(action));
}

void KActionManage::_RemoveAt(int index) { m_actions.RemoveFrom(index); }

void KActionManage::_RemoveAll() { m_actions.RemoveAll(); }

int KActionManage::GetSize() {
    // Looked up on every call, so installing another manager takes effect at once; with none
    // installed the size is 0.
    const KActionManage* manager = KGlobalData::GetActionManage();
    return manager != nullptr ? manager->_GetSize() : 0;
}

KAction* KActionManage::GetAt(int index) {
    const KActionManage* manager = KGlobalData::GetActionManage();
    return manager != nullptr ? manager->_GetAt(index) : nullptr;
}

void KActionManage::Add(int code, const std::string& text) {
    // Without an installed manager the call is dropped silently.
    if (KActionManage* manager = KGlobalData::GetActionManage()) {
        manager->_Add(code, text);
    }
}

void KActionManage::RemoveAt(int index) {
    if (KActionManage* manager = KGlobalData::GetActionManage()) {
        manager->_RemoveAt(index);
    }
}

void KActionManage::RemoveAll() {
    if (KActionManage* manager = KGlobalData::GetActionManage()) {
        manager->_RemoveAll();
    }
}
