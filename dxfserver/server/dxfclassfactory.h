#pragma once

#include "dxfserver/server/dxfmodule.h"
#include "platform/component/kclassfactorybase.h"

// The class factory of one component class, made on first request and kept
// until the library goes. While a client holds it, it holds a module lock.
// Aggregation is not offered.
template <class Object>
class DxfClassFactory final : public KClassFactoryBase<&DxfModule::Lock, &DxfModule::Unlock> {
public:
    static DxfClassFactory& Instance() {
        static DxfClassFactory factory;
        return factory;
    }

    HRESULT CreateInstance(IUnknown* outer, const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto created = Object::template Make<Object>();
        return created->QueryInterface(iid, object);
    }

private:
    DxfClassFactory() = default;
};
