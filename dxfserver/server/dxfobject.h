#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "dxfserver/server/dxfmodule.h"
#include "dxfserver/server/dxfref.h"
#include "dxfserver/server/dxftypelib.h"
#include "platform/component/idispatch.h"
#include "platform/component/ktypeinfodispatch.h"

// What every class of the component shares: IUnknown, and IDispatch through
// the interface's type information. The reference count owns the object.
template <class Interface>
class DxfObject : public KTypeInfoDispatch<Interface> {
public:
    DxfObject() { DxfModule::Lock(); }
    virtual ~DxfObject() { DxfModule::Unlock(); }
    DxfObject(const DxfObject&) = delete;
    DxfObject& operator=(const DxfObject&) = delete;

    // A new object of the derived class with one reference, held by the result.
    template <class Derived>
    static DxfRef<Derived> Make() {
        Derived* object = new Derived();
        DxfRef<Derived> ref(object);
        return ref;
    }

    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == Interface::Iid) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return m_references.fetch_add(1) + 1; }
    uint32_t Release() override {
        const uint32_t left = m_references.fetch_sub(1) - 1;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<uint32_t> m_references{0};
};

// Asks an object for an interface; empty when it has none.
template <class Interface>
DxfRef<Interface> QueryDxf(IUnknown* object) {
    void* raw = nullptr;
    if (!object || object->QueryInterface(Interface::Iid, &raw) != S_OK) return {};
    return DxfRef<Interface>::Adopt(static_cast<Interface*>(raw));
}

// An object's identity: the pointer its IUnknown answers with.
inline IUnknown* DxfIdentity(IUnknown* object) {
    return QueryDxf<IUnknown>(object).Get();
}
