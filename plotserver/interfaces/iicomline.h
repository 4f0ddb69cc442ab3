#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// Dual interface of the plotting server's compound line class (strokes as point pairs; Add comes before SetAt). Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIComline : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{857A07F2-24D4-4E1A-B3EC-25F20CE42E8D}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT get_Count(int32_t* pVal) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    virtual HRESULT Add(double x, double y) = 0;
    virtual HRESULT SetAt(int32_t index, double x, double y) = 0;
    virtual HRESULT GetAt(int32_t index, double* x, double* y) = 0;
    virtual HRESULT RemoveAt(int32_t index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT get_LineType(int32_t* pVal) = 0;
    virtual HRESULT put_LineType(int32_t value) = 0;
    virtual HRESULT get_Data(int32_t* pVal) = 0;
    virtual HRESULT put_Data(int32_t value) = 0;

protected:
    ~IIComline() = default;
};

inline constexpr KGuid IID_IIComline = IIComline::Iid;
