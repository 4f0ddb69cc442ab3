#pragma once

#include <atomic>
#include <cstdint>

#include "platform/component/idispatch.h"
#include "platform/component/isupporterrorinfo.h"
#include "platform/component/ktypeinfo.h"
#include "plotserver/server/servermodule.h"
#include "plotserver/server/vzplottypelib.h"

// What every class of the server shares: IUnknown with aggregation, IDispatch
// through the class's type information and ISupportErrorInfo. Each object
// answers for exactly four interfaces. The reference count is atomic, as send
// threads release objects too; the count owns the object.
template <class Interface>
class ServerObject : public Interface, public ISupportErrorInfo {
public:
    ServerObject() { ServerModule::Lock(); }
    virtual ~ServerObject() { ServerModule::Unlock(); }
    ServerObject(const ServerObject&) = delete;
    ServerObject& operator=(const ServerObject&) = delete;

    // Run after construction by the class factory; a failure destroys the object.
    virtual HRESULT FinalConstruct() { return S_OK; }
    // An aggregated object hands queries and counting to its outer object.
    void SetOuter(IUnknown* outer) { m_outer = outer; }

    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        return m_outer ? m_outer->QueryInterface(iid, object) : InnerQueryInterface(iid, object);
    }
    uint32_t AddRef() override { return m_outer ? m_outer->AddRef() : InnerAddRef(); }
    uint32_t Release() override { return m_outer ? m_outer->Release() : InnerRelease(); }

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

    HRESULT InterfaceSupportsErrorInfo(const KGuid& iid) override {
        return iid == Interface::Iid ? S_OK : S_FALSE;
    }

    // The non-delegating unknown: what the outer object of an aggregate holds.
    HRESULT InnerQueryInterface(const KGuid& iid, void** object) {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown) {
            if (m_outer) {
                *object = static_cast<IUnknown*>(&m_inner);
                InnerAddRef();
                return S_OK;
            }
            *object = static_cast<IUnknown*>(static_cast<Interface*>(this));
        } else if (iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
        } else if (iid == Interface::Iid) {
            *object = static_cast<Interface*>(this);
        } else if (iid == IID_ISupportErrorInfo) {
            *object = static_cast<ISupportErrorInfo*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    uint32_t InnerAddRef() { return m_references.fetch_add(1) + 1; }
    uint32_t InnerRelease() {
        const uint32_t left = m_references.fetch_sub(1) - 1;
        if (left == 0) {
            ReleaseContents();
            delete this;
        }
        return left;
    }

    // The class's type information in the server's type library.
    static const KTypeInfo& TypeInfo() { return TypeInfoOf(static_cast<const Interface*>(nullptr)); }

protected:
    // The class's release step, run before its fields are destroyed.
    virtual void ReleaseContents() {}

private:
    class InnerUnknown final : public IUnknown {
    public:
        explicit InnerUnknown(ServerObject* owner) : m_owner(owner) {}
        HRESULT QueryInterface(const KGuid& iid, void** object) override {
            return m_owner->InnerQueryInterface(iid, object);
        }
        uint32_t AddRef() override { return m_owner->InnerAddRef(); }
        uint32_t Release() override { return m_owner->InnerRelease(); }

    private:
        ServerObject* m_owner;
    };

    std::atomic<uint32_t> m_references{0};
    IUnknown* m_outer = nullptr;
    InnerUnknown m_inner{this};
};
