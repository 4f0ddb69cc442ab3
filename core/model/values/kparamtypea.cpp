/*
 * Holds the values as unique pointers. SetAt swaps the new entry in and returns the old one, and
 * the index must lie within 0 to GetCount() - 1.
 */
#include "core/model/values/kparamtypea.h"

#include <utility>

KPARAMTYPEA::~KPARAMTYPEA() = default;

void KPARAMTYPEA::Add(std::unique_ptr<KPARAMTYPE> param) {
    m_params.push_back(std::move(param));
}

std::unique_ptr<KPARAMTYPE> KPARAMTYPEA::SetAt(int index, std::unique_ptr<KPARAMTYPE> param) {
    std::swap(m_params[static_cast<size_t>(index)], param);
    return param;
}
