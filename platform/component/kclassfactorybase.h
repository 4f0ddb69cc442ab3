#pragma once

#include <cstdint>
#include <mutex>

#include "platform/component/iclassfactory.h"

// What the class factories of an in-process server share: IUnknown over a
// count that holds a module lock while a client holds the factory, and
// LockServer. The module's lock and unlock are its own; CreateInstance is the
// derived factory's.
template <void (*ModuleLock)(), void (*ModuleUnlock)()>
class KClassFactoryBase : public IClassFactory {
public:
    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override {
        std::lock_guard lock(m_mutex);
        if (m_references++ == 0) ModuleLock();
        return m_references;
    }
    uint32_t Release() override {
        std::lock_guard lock(m_mutex);
        if (m_references == 0) return 0;
        if (--m_references == 0) ModuleUnlock();
        return m_references;
    }
    HRESULT LockServer(bool lock) override {
        if (lock) {
            ModuleLock();
        } else {
            ModuleUnlock();
        }
        return S_OK;
    }

protected:
    KClassFactoryBase() = default;

private:
    std::mutex m_mutex;
    uint32_t m_references = 0;
};
