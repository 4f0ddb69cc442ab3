#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// A point of a DXF piece (turn, grade, notch, drill hole or plain point).
// Texts go in as UTF-8 (null is the empty text) and come out into a
// std::string. The third value n is carried unchanged.
class IDxfPoint : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{74DEBB8D-5F75-4221-BFB0-4E6CA29E050A}");

    virtual HRESULT SetTag(int32_t tag) = 0;
    virtual HRESULT GetTag(int32_t* tag) = 0;
    virtual HRESULT SetPosition(double x, double y, double n) = 0;
    virtual HRESULT GetPosition(double* x, double* y, double* n) = 0;
    // The grade rule of a grade point.
    virtual HRESULT SetRuleName(const char* name) = 0;
    virtual HRESULT GetRuleName(std::string* name) = 0;

protected:
    ~IDxfPoint() = default;
};
