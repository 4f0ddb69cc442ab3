/*
 * Resets a property and maps between its value text and its item index.
 */
#include "core/model/registry/kproperty.h"

KProperty::~KProperty() = default;

void KProperty::Empty() {
    m_kind = 2;
    m_editable = 0;
    m_name.clear();
    m_value.clear();
    m_items.clear();
}

int KProperty::GetDropCurSel() const {
    // Linear search in item order: with items A, B, A and value A the answer is 0.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == m_value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KProperty::SetDropCurSel(int index) {
    if (index >= 0 && index < GetDropCount()) {
        m_value = m_items[static_cast<size_t>(index)];
    }
}
