#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// Dual interface of the plotting server's line class. Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IILine : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{C2441BB5-623B-4202-9792-2210F7BC0256}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT SetLine(double x1, double y1, double x2, double y2) = 0;
    virtual HRESULT GetLine(double* x1, double* y1, double* x2, double* y2) = 0;
    virtual HRESULT get_LineType(int32_t* pVal) = 0;
    virtual HRESULT put_LineType(int32_t value) = 0;
    virtual HRESULT get_Data(int32_t* pVal) = 0;
    virtual HRESULT put_Data(int32_t value) = 0;

protected:
    ~IILine() = default;
};

inline constexpr KGuid IID_IILine = IILine::Iid;
