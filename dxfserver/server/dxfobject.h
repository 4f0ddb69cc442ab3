#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "dxfserver/server/dxfmodule.h"
#include "dxfserver/server/dxfref.h"
#include "dxfserver/server/dxftypelib.h"
#include "platform/component/idispatch.h"

// What every class of the component shares: IUnknown, and IDispatch through
// the interface's type information. The reference count owns the object.
template <class Interface>
class DxfObject : public Interface {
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

    HRESULT GetTypeInfoCount(uint32_t* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t index, const KTypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        *info = &TypeInfo();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const char* const* names, uint32_t count, int32_t* dispids) override {
        return TypeInfo().GetIDsOfNames(names, count, dispids);
    }
    HRESULT Invoke(int32_t dispid, uint16_t flags, std::vector<KVariant>& arguments,
                   KVariant* result) override {
        return TypeInfo().Invoke(static_cast<Interface*>(this), dispid, flags, arguments, result);
    }

    static const KTypeInfo& TypeInfo() { return TypeInfoOf(static_cast<const Interface*>(nullptr)); }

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
