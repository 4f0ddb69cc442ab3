#pragma once

#include <memory>
#include <new>

#include "platform/component/kclassfactorybase.h"
#include "plotserver/server/servermodule.h"

// The class factory of one server class, made on first request and kept until
// the library goes. While a client holds it, it holds a module lock.
template <class Object>
class ClassFactory final : public KClassFactoryBase<&ServerModule::Lock, &ServerModule::Unlock> {
public:
    static ClassFactory& Instance() {
        static ClassFactory factory;
        return factory;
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

private:
    ClassFactory() = default;
};
