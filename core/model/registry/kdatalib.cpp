#include "core/model/registry/kdatalib.h"

KDataLib::~KDataLib() = default;

void KDataLib::CreateSimpleDataList() {}
