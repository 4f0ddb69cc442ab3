#include "core/model/values/kparamtypea.h"

#include <utility>

KPARAMTYPEA::~KPARAMTYPEA() = default;

void KPARAMTYPEA::Add(KPARAMTYPE* param) {
    m_params.emplace_back(param);
}

std::unique_ptr<KPARAMTYPE> KPARAMTYPEA::SetAt(int index, KPARAMTYPE* param) {
    std::unique_ptr<KPARAMTYPE> replacement(param);
    std::swap(m_params[static_cast<size_t>(index)], replacement);
    return replacement;
}
