#pragma once

#include <mutex>

#include "dxfserver/server/dxfmodule.h"
#include "platform/component/iclassfactory.h"

// The class factory of one component class, made on first request and kept
// until the library goes. While a client holds it, it holds a module lock.
// Aggregation is not offered.
template <class Object>
class DxfClassFactory final : public IClassFactory {
public:
    static DxfClassFactory& Instance() {
        static DxfClassFactory factory;
        return factory;
    }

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
        if (m_references++ == 0) DxfModule::Lock();
        return m_references;
    }
    uint32_t Release() override {
        std::lock_guard lock(m_mutex);
        if (m_references == 0) return 0;
        if (--m_references == 0) DxfModule::Unlock();
        return m_references;
    }

    HRESULT CreateInstance(IUnknown* outer, const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto created = Object::template Make<Object>();
        return created->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool lock) override {
        if (lock) {
            DxfModule::Lock();
        } else {
            DxfModule::Unlock();
        }
        return S_OK;
    }

private:
    DxfClassFactory() = default;

    std::mutex m_mutex;
    uint32_t m_references = 0;
};
