/*
 * The destructor only clears the factory; each numbering table hands back its numbers.
 */
#include "core/model/base/kreaddata.h"

KReadData::~KReadData() {
    m_nameSpace = nullptr;
}
