#pragma once

#include <cstdint>

#include "platform/component/kcomresult.h"
#include "platform/component/kguid.h"

// The root of every component interface: identity, interface queries and the
// reference count that owns the object.
class IUnknown {
public:
    static constexpr KGuid Iid = KGuid::Parse("{00000000-0000-0000-C000-000000000046}");

    virtual HRESULT QueryInterface(const KGuid& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;  // objects go away through Release only
};

inline constexpr KGuid IID_IUnknown = IUnknown::Iid;
