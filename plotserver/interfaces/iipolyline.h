#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// Dual interface of the plotting server's polyline class. Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIPolyline : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{4398CB8D-CA56-48AE-90E7-E65B097DAD6D}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT get_Count(int32_t* pVal) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    virtual HRESULT SetAt(int32_t index, double x, double y) = 0;
    virtual HRESULT GetAt(int32_t index, double* x, double* y) = 0;
    virtual HRESULT Add(double x, double y) = 0;
    virtual HRESULT RemoveAt(int32_t index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT get_LineType(int32_t* pVal) = 0;
    virtual HRESULT put_LineType(int32_t value) = 0;
    virtual HRESULT get_Data(int32_t* pVal) = 0;
    virtual HRESULT put_Data(int32_t value) = 0;

protected:
    ~IIPolyline() = default;
};

inline constexpr KGuid IID_IIPolyline = IIPolyline::Iid;
