/*
 * Stores and returns a point's name, position, point type and data number. A null out pointer
 * gives E_POINTER, and a null name is stored as empty.
 */
#include "plotserver/server/ipoint.h"

HRESULT IPoint::get_Name(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_name;
    return S_OK;
}

HRESULT IPoint::put_Name(const char* value) {
    m_name = value ? value : "";
    return S_OK;
}

HRESULT IPoint::SetPoint(double x, double y) {
    m_x = x;
    m_y = y;
    return S_OK;
}

HRESULT IPoint::GetPoint(double* x, double* y) {
    // Both pointers are checked before either is written, so one null leaves both outputs
    // untouched.
    if (!x || !y) return E_POINTER;
    *x = m_x;
    *y = m_y;
    return S_OK;
}

HRESULT IPoint::get_PointType(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_pointType;
    return S_OK;
}

HRESULT IPoint::put_PointType(int32_t value) {
    m_pointType = value;
    return S_OK;
}

HRESULT IPoint::get_Data(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_data;
    return S_OK;
}

HRESULT IPoint::put_Data(int32_t value) {
    m_data = value;
    return S_OK;
}
