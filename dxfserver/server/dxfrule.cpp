/*
 * Implements a rule's list of (dx, dy) offsets and the step that rebases them on one entry and
 * scales them.
 */
#include "dxfserver/server/dxfrule.h"

HRESULT DxfRule::AddDelta(double dx, double dy) {
    m_deltas.emplace_back(dx, dy);
    return S_OK;
}

HRESULT DxfRule::GetDeltaCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_deltas.size()));
}

HRESULT DxfRule::GetDelta(int32_t index, double* dx, double* dy) {
    if (!dx || !dy) return E_POINTER;
    if (index < 0 || static_cast<size_t>(index) >= m_deltas.size()) return E_INVALIDARG;
    *dx = m_deltas[static_cast<size_t>(index)].first;
    *dy = m_deltas[static_cast<size_t>(index)].second;
    return S_OK;
}

void DxfRule::MakeRelative(int32_t sample, double scale) {
    std::pair<double, double> base{0.0, 0.0};
    // An out-of-range sample, such as the -1 that Scale passes, leaves the base at (0,0), so the
    // offsets are only multiplied.
    if (sample >= 0 && static_cast<size_t>(sample) < m_deltas.size()) {
        base = m_deltas[static_cast<size_t>(sample)];
    }
    for (auto& delta : m_deltas) {
        // The base was copied beforehand, so overwriting the sample entry does not change the
        // later results. For example, offsets (2,1),(5,3) with sample 0 and scale 2 become
        // (0,0),(6,4).
        delta = {(delta.first - base.first) * scale, (delta.second - base.second) * scale};
    }
}
