/*
 * Implements the members shared by the polyline and compound-line objects over one GPolyline,
 * which holds a name and parallel X and Y arrays, plus line-type and data integers. Every point
 * edit here keeps the two arrays the same length, and Valid relies on that through GetCount.
 * Points() and the const getters let other server code read the points and change them in place.
 */
#pragma once

#include <string>

#include "plotserver/output/gpolyline.h"
#include "plotserver/server/serverobject.h"

// The members a polyline and a compound line share; only their order on the
// two interfaces differs. Indexes and counts out of range give E_INVALIDARG
// and change nothing.
template <class Interface>
class PolylineObject : public ServerObject<Interface> {
public:
    HRESULT get_Name(std::string* pVal) override {
        if (!pVal) return E_POINTER;
        *pVal = m_points.GetName();
        return S_OK;
    }
    HRESULT put_Name(const char* value) override {
        // A null name is stored as empty.
        m_points.SetName(value ? value : "");
        return S_OK;
    }
    HRESULT get_Count(int32_t* pVal) override {
        if (!pVal) return E_POINTER;
        *pVal = m_points.GetCount();
        return S_OK;
    }
    HRESULT put_Count(int32_t value) override {
        if (value < 0) return E_INVALIDARG;
        // Growing adds points at (0, 0) and shrinking drops points from the end; a count of 2 on
        // five points keeps the first two.
        m_points.X.resize(static_cast<size_t>(value), 0.0);
        m_points.Y.resize(static_cast<size_t>(value), 0.0);
        // Only a count of 0 gives back the arrays' storage; other shrinks keep their capacity.
        if (value == 0) {
            m_points.X.shrink_to_fit();
            m_points.Y.shrink_to_fit();
        }
        return S_OK;
    }
    HRESULT SetAt(int32_t index, double x, double y) override {
        if (!Valid(index)) return E_INVALIDARG;
        m_points.X[static_cast<size_t>(index)] = x;
        m_points.Y[static_cast<size_t>(index)] = y;
        return S_OK;
    }
    HRESULT GetAt(int32_t index, double* x, double* y) override {
        if (!x || !y) return E_POINTER;
        if (!Valid(index)) return E_INVALIDARG;
        *x = m_points.X[static_cast<size_t>(index)];
        *y = m_points.Y[static_cast<size_t>(index)];
        return S_OK;
    }
    HRESULT Add(double x, double y) override {
        // Appends at the end, so the new point's index is the old count.
        m_points.AddPoint(x, y);
        return S_OK;
    }
    HRESULT RemoveAt(int32_t index) override {
        if (!Valid(index)) return E_INVALIDARG;
        // Both arrays are erased at the same index, so later points shift down together and stay
        // paired.
        m_points.X.erase(m_points.X.begin() + index);
        m_points.Y.erase(m_points.Y.begin() + index);
        return S_OK;
    }
    HRESULT RemoveAll() override {
        m_points.Clear();
        return S_OK;
    }
    HRESULT get_LineType(int32_t* pVal) override {
        if (!pVal) return E_POINTER;
        *pVal = m_lineType;
        return S_OK;
    }
    HRESULT put_LineType(int32_t value) override {
        m_lineType = value;
        return S_OK;
    }
    HRESULT get_Data(int32_t* pVal) override {
        if (!pVal) return E_POINTER;
        *pVal = m_data;
        return S_OK;
    }
    HRESULT put_Data(int32_t value) override {
        m_data = value;
        return S_OK;
    }

    // The server's own access to the points, which plot files change in place.
    GPolyline& Points() { return m_points; }
    const GPolyline& Points() const { return m_points; }
    int32_t GetLineType() const { return m_lineType; }
    int32_t GetData() const { return m_data; }

private:
    // Checks the index against the shared count of the X and Y arrays.
    bool Valid(int32_t index) const { return index >= 0 && index < m_points.GetCount(); }

    GPolyline m_points;  // the name and the two coordinate arrays
    int32_t m_lineType = 0;
    int32_t m_data = 0;
};
