#pragma once

#include <string>

#include "platform/component/kcomresult.h"

// Small helpers of the component's members: texts in (null is empty) and
// values out through pointers the caller may leave null.
namespace DxfValue {

inline std::string In(const char* text) { return text ? std::string(text) : std::string(); }

template <class T>
HRESULT Out(T* out, const T& value) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

}  // namespace DxfValue

// A position with its third value, as points and texts hold it.
struct DxfPosition {
    double x = 0.0;
    double y = 0.0;
    double n = 0.0;

    HRESULT Set(double toX, double toY, double toN) {
        x = toX;
        y = toY;
        n = toN;
        return S_OK;
    }
    // The third value may be left out (null).
    HRESULT Get(double* outX, double* outY, double* outN) const {
        if (!outX || !outY) return E_POINTER;
        *outX = x;
        *outY = y;
        if (outN) *outN = n;
        return S_OK;
    }
};
