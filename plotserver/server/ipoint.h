#pragma once

#include <string>

#include "plotserver/interfaces/iipoint.h"
#include "plotserver/server/serverobject.h"

// A named point with a type and a number of the client's; stored only.
class IPoint : public ServerObject<IIPoint> {
public:
    HRESULT get_Name(std::string* pVal) override;
    HRESULT put_Name(const char* value) override;
    HRESULT SetPoint(double x, double y) override;
    HRESULT GetPoint(double* x, double* y) override;
    HRESULT get_PointType(int32_t* pVal) override;
    HRESULT put_PointType(int32_t value) override;
    HRESULT get_Data(int32_t* pVal) override;
    HRESULT put_Data(int32_t value) override;

private:
    std::string m_name;
    int32_t m_pointType = 0;
    int32_t m_data = 0;
    double m_x = 0;
    double m_y = 0;
};
