#pragma once

#include <memory>
#include <mutex>
#include <new>

#include "platform/component/iclassfactory.h"
#include "plotserver/server/servermodule.h"

// The class factory of one server class, made on first request and kept until
// the library goes. While a client holds it, it holds a module lock.
template <class Object>
class ClassFactory final : public IClassFactory {
public:
    static ClassFactory& Instance() {
        static ClassFactory factory;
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
        if (m_references++ == 0) ServerModule::Lock();
        return m_references;
    }
    uint32_t Release() override {
        std::lock_guard lock(m_mutex);
        if (m_references == 0) return 0;
        if (--m_references == 0) ServerModule::Unlock();
        return m_references;
    }

    HRESULT CreateInstance(IUnknown* outer, const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        std::unique_ptr<Object> created(new (std::nothrow) Object());
        if (!created) return E_OUTOFMEMORY;
        if (outer) created->SetOuter(outer);
        HRESULT result = created->FinalConstruct();
        if (FAILED(result)) return result;
        Object* live = created.release();  // from here its reference count owns it
        live->InnerAddRef();
        result = live->InnerQueryInterface(iid, object);
        live->InnerRelease();
        return result;
    }
    HRESULT LockServer(bool lock) override {
        if (lock) {
            ServerModule::Lock();
        } else {
            ServerModule::Unlock();
        }
        return S_OK;
    }

private:
    ClassFactory() = default;

    std::mutex m_mutex;
    uint32_t m_references = 0;
};
