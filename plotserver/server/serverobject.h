#pragma once

#include <atomic>
#include <cstdint>

#include "platform/component/idispatch.h"
#include "platform/component/isupporterrorinfo.h"
#include "platform/component/ktypeinfo.h"
#include "platform/component/ktypeinfodispatch.h"
#include "plotserver/server/servermodule.h"
#include "plotserver/server/vzplottypelib.h"

// What every class of the server shares: IUnknown with aggregation, IDispatch
// through the class's type information and ISupportErrorInfo. Each object
// answers for exactly four interfaces. The reference count is atomic, as send
// threads release objects too; the count owns the object.
template <class Interface>
class ServerObject : public KTypeInfoDispatch<Interface>, public ISupportErrorInfo {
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
