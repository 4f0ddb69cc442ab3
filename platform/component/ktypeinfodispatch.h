#pragma once

#include <cstdint>
#include <vector>

#include "platform/component/idispatch.h"
#include "platform/component/ktypeinfo.h"

// IDispatch of a server class answered from its interface's type information:
// one type info, the names and calls through it. TypeInfoOf(const Interface*)
// is the interface's entry in the server's type library.
template <class Interface>
class KTypeInfoDispatch : public Interface {
public:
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
};
