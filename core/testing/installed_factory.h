#pragma once

#include "core/model/registry/kglobaldata.h"

class KNameSpace;

// Installs a factory in the registry for one test and puts the previous one
// back afterwards.
struct InstalledFactory {
    explicit InstalledFactory(KNameSpace* factory) : previous(KGlobalData::GetNameSpace()) {
        KGlobalData::SetNameSpace(factory);
    }
    ~InstalledFactory() { KGlobalData::SetNameSpace(previous); }
    InstalledFactory(const InstalledFactory&) = delete;
    InstalledFactory& operator=(const InstalledFactory&) = delete;

    KNameSpace* previous;
};
