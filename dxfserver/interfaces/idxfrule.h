#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// A grade rule: one offset per size of the size table, in size order.
class IDxfRule : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{B6CFBDC0-2CC4-4ECB-8A37-3003406900A9}");

    virtual HRESULT SetName(const char* name) = 0;
    virtual HRESULT GetName(std::string* name) = 0;
    virtual HRESULT AddDelta(double dx, double dy) = 0;
    virtual HRESULT GetDeltaCount(int32_t* count) = 0;
    virtual HRESULT GetDelta(int32_t index, double* dx, double* dy) = 0;

protected:
    ~IDxfRule() = default;
};
