/*
 * Declares the rule object: a name and an ordered list of offset pairs, which are added one at a
 * time and read back by index.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dxfserver/interfaces/idxfrule.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfRule : public DxfObject<IDxfRule> {
public:
    HRESULT SetName(const char* name) override { m_name = DxfValue::In(name); return S_OK; }
    HRESULT GetName(std::string* name) override { return DxfValue::Out(name, m_name); }
    HRESULT AddDelta(double dx, double dy) override;
    HRESULT GetDeltaCount(int32_t* count) override;
    HRESULT GetDelta(int32_t index, double* dx, double* dy) override;

    // Offsets relative to the one at sample (when it exists), times scale.
    void MakeRelative(int32_t sample, double scale);

private:
    std::string m_name;
    // Each pair is dx then dy, in the order AddDelta adds them; MakeRelative rewrites them in
    // place.
    std::vector<std::pair<double, double>> m_deltas;
};
