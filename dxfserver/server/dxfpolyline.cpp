/*
 * Implements a polyline's vertex list, whose vertices are appended, counted, read and replaced by
 * index.
 */
#include "dxfserver/server/dxfpolyline.h"

HRESULT DxfPolyline::AddVertex(double x, double y, double n) {
    m_vertices.push_back({x, y, n});
    return S_OK;
}

HRESULT DxfPolyline::GetVertexCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_vertices.size()));
}

HRESULT DxfPolyline::GetVertex(int32_t index, double* x, double* y, double* n) {
    // The x and y outputs are required, but n is optional; the vertex reader used by
    // MakeTurnPoints passes null for it.
    if (!x || !y) return E_POINTER;
    if (index < 0 || static_cast<size_t>(index) >= m_vertices.size()) return E_INVALIDARG;
    const Vertex& vertex = m_vertices[static_cast<size_t>(index)];
    *x = vertex.x;
    *y = vertex.y;
    if (n) *n = vertex.n;
    return S_OK;
}

HRESULT DxfPolyline::SetVertex(int32_t index, double x, double y, double n) {
    // Replaces a vertex in place only. An index equal to the count is refused, so this call cannot
    // append.
    if (index < 0 || static_cast<size_t>(index) >= m_vertices.size()) return E_INVALIDARG;
    m_vertices[static_cast<size_t>(index)] = {x, y, n};
    return S_OK;
}
