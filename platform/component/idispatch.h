#pragma once

#include <cstdint>
#include <vector>

#include "platform/component/iunknown.h"
#include "platform/component/kvariant.h"

class KTypeInfo;

constexpr uint16_t DISPATCH_METHOD = 0x1;
constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;

// Late-bound access to a dual interface: members by name and dispatch id, as
// the interface's type information describes them. Arguments are given in the
// order of the member's parameters; an out parameter is a by-reference
// variant. A final out parameter may be left off and comes back as the result.
class IDispatch : public IUnknown {
public:
    static constexpr KGuid Iid = KGuid::Parse("{00020400-0000-0000-C000-000000000046}");

    virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
    virtual HRESULT GetTypeInfo(uint32_t index, const KTypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(const char* const* names, uint32_t count, int32_t* dispids) = 0;
    virtual HRESULT Invoke(int32_t dispid, uint16_t flags, std::vector<KVariant>& arguments,
                           KVariant* result) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr KGuid IID_IDispatch = IDispatch::Iid;
