/*
 * Implements the size table: an ordered list of size names and a list of rules, each searchable by
 * name. Prepare, in one mode, and Scale both reach into the rules that are this component's own
 * DxfRule objects and rewrite their offsets through MakeRelative.
 */
#include "dxfserver/server/dxfsizetable.h"

#include "dxfserver/server/dxfrule.h"

namespace {
// This is the only Prepare mode that changes anything; every other mode returns S_OK without
// touching the rules.
constexpr int32_t kRelativeToSample = 2;
}

HRESULT DxfSizeTable::GetSizeCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_sizes.size()));
}

HRESULT DxfSizeTable::AddSize(const char* name) {
    m_sizes.push_back(DxfValue::In(name));
    return S_OK;
}

HRESULT DxfSizeTable::GetSizeName(int32_t index, std::string* name) {
    if (index < 0 || static_cast<size_t>(index) >= m_sizes.size()) return E_INVALIDARG;
    return DxfValue::Out(name, m_sizes[static_cast<size_t>(index)]);
}

HRESULT DxfSizeTable::FindSize(const char* name, int32_t* index) {
    const std::string wanted = DxfValue::In(name);
    for (size_t i = 0; i < m_sizes.size(); ++i) {
        // The first match wins, so if names repeat, the lowest index is reported.
        if (m_sizes[i] == wanted) return DxfValue::Out(index, static_cast<int32_t>(i));
    }
    // A miss gives -1 through the same Out call as a hit, so only the index, not the result code,
    // tells them apart.
    return DxfValue::Out(index, int32_t{-1});
}

HRESULT DxfSizeTable::AddRule(IDxfRule* rule) {
    if (!rule) return E_POINTER;
    m_rules.emplace_back(rule);
    return S_OK;
}

HRESULT DxfSizeTable::GetRuleCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_rules.size()));
}

HRESULT DxfSizeTable::GetRule(int32_t index, IDxfRule** rule) {
    if (!rule) return E_POINTER;
    *rule = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_rules.size()) return E_INVALIDARG;
    m_rules[static_cast<size_t>(index)].CopyTo(rule);
    return S_OK;
}

HRESULT DxfSizeTable::FindRule(const char* name, IDxfRule** rule) {
    if (!rule) return E_POINTER;
    *rule = nullptr;
    const std::string wanted = DxfValue::In(name);
    for (const auto& candidate : m_rules) {
        std::string ruleName;
        // Rules whose GetName fails are skipped and the first matching name wins. With no match
        // the caller gets null and S_FALSE.
        if (candidate->GetName(&ruleName) == S_OK && ruleName == wanted) {
            candidate.CopyTo(rule);
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT DxfSizeTable::Prepare(int32_t mode, int32_t sample, double scale) {
    if (mode != kRelativeToSample) return S_OK;
    for (const auto& rule : m_rules) {
        // dynamic_cast picks out this component's own DxfRule objects, and rules of any other kind
        // are left as they are. A sample out of range only scales.
        if (auto* own = dynamic_cast<DxfRule*>(rule.Get())) own->MakeRelative(sample, scale);
    }
    return S_OK;
}

void DxfSizeTable::Scale(double factor) {
    for (const auto& rule : m_rules) {
        // -1 is never a valid index, so each offset is only multiplied by factor.
        if (auto* own = dynamic_cast<DxfRule*>(rule.Get())) own->MakeRelative(-1, factor);
    }
}
