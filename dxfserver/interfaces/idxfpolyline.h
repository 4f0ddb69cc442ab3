#pragma once

#include <cstdint>

#include "platform/component/idispatch.h"

// A polyline of a DXF piece: cut, sew, grain, internal or mirror line.
class IDxfPolyline : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{3EDD4AF4-F4B2-4FDB-B206-44A57036D38A}");

    virtual HRESULT SetTag(int32_t tag) = 0;
    virtual HRESULT GetTag(int32_t* tag) = 0;
    virtual HRESULT SetClosed(int32_t closed) = 0;
    virtual HRESULT GetClosed(int32_t* closed) = 0;
    virtual HRESULT AddVertex(double x, double y, double n) = 0;
    virtual HRESULT GetVertexCount(int32_t* count) = 0;
    // E_INVALIDARG for an index outside the vertices.
    virtual HRESULT GetVertex(int32_t index, double* x, double* y, double* n) = 0;
    virtual HRESULT SetVertex(int32_t index, double x, double y, double n) = 0;

protected:
    ~IDxfPolyline() = default;
};
