/*
 * Pattern factory: every source is made by the base factory, unchanged.
 */
#include "pattern/file/kpnamespace.h"

#include "core/model/rules/ksource.h"

KPNameSpace::~KPNameSpace() = default;

std::unique_ptr<KSource> KPNameSpace::CreateSource(int id) {
    return KNameSpace::CreateSource(id);
}
