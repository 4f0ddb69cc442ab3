#pragma once

#include <cstdint>
#include <string>

#include "dxfserver/interfaces/idxfrule.h"
#include "platform/component/idispatch.h"

// The sizes of a DXF file with their grade rules.
class IDxfSizeTable : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{D5E0BB3E-EF87-4853-8D1D-5718CF005FFC}");

    virtual HRESULT SetName(const char* name) = 0;
    virtual HRESULT GetName(std::string* name) = 0;
    virtual HRESULT SetUnits(const char* units) = 0;
    virtual HRESULT GetUnits(std::string* units) = 0;
    virtual HRESULT SetSampleSize(const char* name) = 0;
    virtual HRESULT GetSampleSize(std::string* name) = 0;
    virtual HRESULT SetMode(int32_t mode) = 0;
    virtual HRESULT GetMode(int32_t* mode) = 0;
    virtual HRESULT GetSizeCount(int32_t* count) = 0;
    virtual HRESULT AddSize(const char* name) = 0;
    virtual HRESULT GetSizeName(int32_t index, std::string* name) = 0;
    // The index of the size, or -1.
    virtual HRESULT FindSize(const char* name, int32_t* index) = 0;
    virtual HRESULT AddRule(IDxfRule* rule) = 0;
    virtual HRESULT GetRuleCount(int32_t* count) = 0;
    virtual HRESULT GetRule(int32_t index, IDxfRule** rule) = 0;
    // The rule of that name, or null (S_FALSE).
    virtual HRESULT FindRule(const char* name, IDxfRule** rule) = 0;
    // Mode 2 makes every rule's offsets relative to the sample size's offset
    // and multiplies them by scale; other modes change nothing.
    virtual HRESULT Prepare(int32_t mode, int32_t sample, double scale) = 0;

protected:
    ~IDxfSizeTable() = default;
};
