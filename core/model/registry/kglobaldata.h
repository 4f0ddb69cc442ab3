#pragma once

#include <string>

class KNameSpace;
class KPropertyTable;

// The process-wide registry: the programs install their objects at start, the
// libraries read them. Nothing installed here is owned by the registry.
class KGlobalData {
public:
    static KPropertyTable* GetSysPropertyTable();

    static KNameSpace* GetNameSpace();
    static void SetNameSpace(KNameSpace* nameSpace);
};
