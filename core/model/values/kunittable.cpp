/*
 * The virtual destructor is out of line and does nothing beyond destroying the members.
 */
#include "core/model/values/kunittable.h"

KUnitTable::~KUnitTable() = default;
