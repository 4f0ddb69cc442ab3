/*
 * Keeps the owned error records and routes each static call to the manager installed in the global
 * registry, so libraries can add errors without holding a manager themselves.
 */
#include "core/model/registry/kerrormanage.h"

#include "core/model/registry/kglobaldata.h"

KErrorManage::~KErrorManage() = default;

int KErrorManage::_GetSize() const { return m_errors.GetSize(); }

KError* KErrorManage::_GetAt(int index) const { return m_errors.GetAt(index); }

void KErrorManage::_Add(int code, const std::string& caption, const std::string& message) {
    // The record is filled before the list takes ownership, so the list never holds a half-set
    // error.
    auto error = std::make_unique<KError>();
    error->_SetErrorInfo(code, caption, message);
    m_errors.Add(std::move(error));
}

void KErrorManage::_RemoveAll() { m_errors.RemoveAll(); }

// Each static call looks the manager up again, so installing another manager redirects every later
// call at once.
int KErrorManage::GetSize() {
    const KErrorManage* manager = KGlobalData::GetErrorManage();
    return manager != nullptr ? manager->_GetSize() : 0;
}

KError* KErrorManage::GetAt(int index) {
    const KErrorManage* manager = KGlobalData::GetErrorManage();
    return manager != nullptr ? manager->_GetAt(index) : nullptr;
}

void KErrorManage::Add(int code, const std::string& caption, const std::string& message) {
    if (KErrorManage* manager = KGlobalData::GetErrorManage()) {
        manager->_Add(code, caption, message);
    }
}

void KErrorManage::RemoveAll() {
    if (KErrorManage* manager = KGlobalData::GetErrorManage()) {
        manager->_RemoveAll();
    }
}
