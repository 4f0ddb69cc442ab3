/*
 * Declares the polyline object: a tag, a closed flag and an ordered list of vertices, each holding
 * x, y and a third value n.
 */
#pragma once

#include <vector>

#include "dxfserver/interfaces/idxfpolyline.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfPolyline : public DxfObject<IDxfPolyline> {
public:
    struct Vertex {
        double x = 0.0;
        double y = 0.0;
        double n = 0.0;
    };

    HRESULT SetTag(int32_t tag) override { m_tag = tag; return S_OK; }
    HRESULT GetTag(int32_t* tag) override { return DxfValue::Out(tag, m_tag); }
    /* Any nonzero value closes the line, and GetClosed then reports 1. */
    HRESULT SetClosed(int32_t closed) override { m_closed = closed != 0; return S_OK; }
    HRESULT GetClosed(int32_t* closed) override { return DxfValue::Out(closed, int32_t{m_closed}); }
    HRESULT AddVertex(double x, double y, double n) override;
    HRESULT GetVertexCount(int32_t* count) override;
    HRESULT GetVertex(int32_t index, double* x, double* y, double* n) override;
    HRESULT SetVertex(int32_t index, double x, double y, double n) override;

private:
    int32_t m_tag = 0;
    bool m_closed = false;
    /* Kept in insertion order, and the indexes used by GetVertex and SetVertex refer to that
       order. */
    std::vector<Vertex> m_vertices;
};
