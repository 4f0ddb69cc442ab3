/*
 * Base data library: rebuilding does nothing, and an update just rebuilds.
 */
#include "core/model/registry/kdatalib.h"

KDataLib::~KDataLib() = default;

void KDataLib::CreateSimpleDataList() {}

void KDataLib::UpdateSimpleData(const KMeasureData&) {
    CreateSimpleDataList();
}
