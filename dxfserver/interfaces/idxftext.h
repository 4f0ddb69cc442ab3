/*
 * Declares the interface of a text entity of a piece: a tag, a position of x, y and a third value
 * n, a height, an angle and a string, each with a setter and a getter.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// A text of a DXF piece; the angle is in degrees.
class IDxfText : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{7F091E5B-84A7-4F02-9FD1-679D70375AB5}");

    virtual HRESULT SetTag(int32_t tag) = 0;
    virtual HRESULT GetTag(int32_t* tag) = 0;
    virtual HRESULT SetPosition(double x, double y, double n) = 0;
    virtual HRESULT GetPosition(double* x, double* y, double* n) = 0;
    virtual HRESULT SetHeight(double height) = 0;
    virtual HRESULT GetHeight(double* height) = 0;
    // When a file is loaded, DxfFile's Placed adds the insert's angle to this value.
    virtual HRESULT SetAngle(double degrees) = 0;
    virtual HRESULT GetAngle(double* degrees) = 0;
    virtual HRESULT SetText(const char* text) = 0;
    virtual HRESULT GetText(std::string* text) = 0;

protected:
    ~IDxfText() = default;
};
