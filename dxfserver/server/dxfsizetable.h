/*
 * Holds a grading size table: a name, units, sample-size text and mode, an ordered list of size
 * names and a list of grade rules. The inline text setters store a null text as an empty string.
 * Every inline getter answers E_POINTER when its out pointer is null. The size and rule lists are
 * reached by index in the order they were added.
 */
#pragma once

#include <string>
#include <vector>

#include "dxfserver/interfaces/idxfsizetable.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfSizeTable : public DxfObject<IDxfSizeTable> {
public:
    HRESULT SetName(const char* name) override { m_name = DxfValue::In(name); return S_OK; }
    HRESULT GetName(std::string* name) override { return DxfValue::Out(name, m_name); }
    HRESULT SetUnits(const char* units) override { m_units = DxfValue::In(units); return S_OK; }
    HRESULT GetUnits(std::string* units) override { return DxfValue::Out(units, m_units); }
    HRESULT SetSampleSize(const char* name) override { m_sample = DxfValue::In(name); return S_OK; }
    HRESULT GetSampleSize(std::string* name) override { return DxfValue::Out(name, m_sample); }
    HRESULT SetMode(int32_t mode) override { m_mode = mode; return S_OK; }
    HRESULT GetMode(int32_t* mode) override { return DxfValue::Out(mode, m_mode); }
    HRESULT GetSizeCount(int32_t* count) override;
    HRESULT AddSize(const char* name) override;
    HRESULT GetSizeName(int32_t index, std::string* name) override;
    HRESULT FindSize(const char* name, int32_t* index) override;
    HRESULT AddRule(IDxfRule* rule) override;
    HRESULT GetRuleCount(int32_t* count) override;
    HRESULT GetRule(int32_t index, IDxfRule** rule) override;
    HRESULT FindRule(const char* name, IDxfRule** rule) override;
    HRESULT Prepare(int32_t mode, int32_t sample, double scale) override;

    // Multiplies every rule offset by factor.
    void Scale(double factor);

private:
    std::string m_name;
    std::string m_units;
    std::string m_sample;
    int32_t m_mode = 0;
    // Size names in adding order, so after adding S, M and L, FindSize("M") gives index 1.
    std::vector<std::string> m_sizes;
    std::vector<DxfRef<IDxfRule>> m_rules;
};
