/*
 * Declares the point object: a tag, a position kept in a DxfPosition and a rule name, each set and
 * read through its own pair of methods.
 */
#pragma once

#include <string>

#include "dxfserver/interfaces/idxfpoint.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfPoint : public DxfObject<IDxfPoint> {
public:
    HRESULT SetTag(int32_t tag) override { m_tag = tag; return S_OK; }
    HRESULT GetTag(int32_t* tag) override { return DxfValue::Out(tag, m_tag); }
    /* Both position calls return whatever the Set and Get of DxfPosition return. */
    HRESULT SetPosition(double x, double y, double n) override { return m_at.Set(x, y, n); }
    HRESULT GetPosition(double* x, double* y, double* n) override { return m_at.Get(x, y, n); }
    HRESULT SetRuleName(const char* name) override { m_rule = DxfValue::In(name); return S_OK; }
    HRESULT GetRuleName(std::string* name) override { return DxfValue::Out(name, m_rule); }

private:
    int32_t m_tag = 0;
    DxfPosition m_at;
    std::string m_rule;
};
