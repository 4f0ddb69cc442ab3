/*
 * Declares ILine, whose name, line type, data number and two end points are plain fields, empty or
 * zero until set, with no rule kept between them.
 */
#pragma once

#include <string>

#include "plotserver/interfaces/iiline.h"
#include "plotserver/server/serverobject.h"

// A named line between two ends with a type and a number; stored only.
class ILine : public ServerObject<IILine> {
public:
    HRESULT get_Name(std::string* pVal) override;
    HRESULT put_Name(const char* value) override;
    HRESULT SetLine(double x1, double y1, double x2, double y2) override;
    HRESULT GetLine(double* x1, double* y1, double* x2, double* y2) override;
    HRESULT get_LineType(int32_t* pVal) override;
    HRESULT put_LineType(int32_t value) override;
    HRESULT get_Data(int32_t* pVal) override;
    HRESULT put_Data(int32_t value) override;

private:
    std::string m_name;
    int32_t m_lineType = 0;
    int32_t m_data = 0;
    // The ends are kept exactly as given; SetLine neither orders nor normalises them.
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
};
