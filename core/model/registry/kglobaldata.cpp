#include "model/registry/kglobaldata.h"

#include "model/registry/kpropertytable.h"

namespace {

// One record per process; the property table and the clipboard live here by
// value, every installed object only by pointer.
struct Registry {
    KPropertyTable propertyTable;
    KNameSpace* nameSpace = nullptr;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

KPropertyTable* KGlobalData::GetSysPropertyTable() { return &TheRegistry().propertyTable; }

KNameSpace* KGlobalData::GetNameSpace() { return TheRegistry().nameSpace; }
void KGlobalData::SetNameSpace(KNameSpace* nameSpace) { TheRegistry().nameSpace = nameSpace; }
