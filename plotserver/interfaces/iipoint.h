#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// Dual interface of the plotting server's point class. Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIPoint : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{D6EF23E6-29B6-4107-B773-E3FA75FB9459}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT SetPoint(double x, double y) = 0;
    virtual HRESULT GetPoint(double* x, double* y) = 0;
    virtual HRESULT get_PointType(int32_t* pVal) = 0;
    virtual HRESULT put_PointType(int32_t value) = 0;
    virtual HRESULT get_Data(int32_t* pVal) = 0;
    virtual HRESULT put_Data(int32_t value) = 0;

protected:
    ~IIPoint() = default;
};

inline constexpr KGuid IID_IIPoint = IIPoint::Iid;
