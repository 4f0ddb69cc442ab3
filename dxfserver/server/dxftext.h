/*
 * Keeps one text entity of a piece: a tag, a position with a third value, a height, an angle in
 * degrees and the text, each stored as set. The getters answer E_POINTER on a null out pointer,
 * though GetPosition lets the third pointer be null.
 */
#pragma once

#include <string>

#include "dxfserver/interfaces/idxftext.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfText : public DxfObject<IDxfText> {
public:
    HRESULT SetTag(int32_t tag) override { m_tag = tag; return S_OK; }
    HRESULT GetTag(int32_t* tag) override { return DxfValue::Out(tag, m_tag); }
    HRESULT SetPosition(double x, double y, double n) override { return m_at.Set(x, y, n); }
    HRESULT GetPosition(double* x, double* y, double* n) override { return m_at.Get(x, y, n); }
    HRESULT SetHeight(double height) override { m_height = height; return S_OK; }
    HRESULT GetHeight(double* height) override { return DxfValue::Out(height, m_height); }
    HRESULT SetAngle(double degrees) override { m_angle = degrees; return S_OK; }
    HRESULT GetAngle(double* degrees) override { return DxfValue::Out(degrees, m_angle); }
    HRESULT SetText(const char* text) override { m_text = DxfValue::In(text); return S_OK; }
    HRESULT GetText(std::string* text) override { return DxfValue::Out(text, m_text); }

private:
    int32_t m_tag = 0;
    DxfPosition m_at;
    /* A text never given a height reports 8.0, not zero. */
    double m_height = 8.0;
    double m_angle = 0.0;
    std::string m_text;
};
