/*
 * Stores and returns a line's name, two end points, line type and data number. Getters return
 * E_POINTER on a null out pointer; setters take any value, and a null name becomes empty.
 */
#include "plotserver/server/iline.h"

HRESULT ILine::get_Name(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_name;
    return S_OK;
}

HRESULT ILine::put_Name(const char* value) {
    m_name = value ? value : "";
    return S_OK;
}

HRESULT ILine::SetLine(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    return S_OK;
}

HRESULT ILine::GetLine(double* x1, double* y1, double* x2, double* y2) {
    // All four pointers are checked before any is written, so one null leaves every output
    // untouched.
    if (!x1 || !y1 || !x2 || !y2) return E_POINTER;
    *x1 = m_x1;
    *y1 = m_y1;
    *x2 = m_x2;
    *y2 = m_y2;
    return S_OK;
}

HRESULT ILine::get_LineType(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_lineType;
    return S_OK;
}

HRESULT ILine::put_LineType(int32_t value) {
    m_lineType = value;
    return S_OK;
}

HRESULT ILine::get_Data(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_data;
    return S_OK;
}

HRESULT ILine::put_Data(int32_t value) {
    m_data = value;
    return S_OK;
}
