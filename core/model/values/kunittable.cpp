#include "model/values/kunittable.h"

KUnitTable::~KUnitTable() = default;
