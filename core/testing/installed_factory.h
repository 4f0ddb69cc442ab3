#pragma once

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"

// Installs a factory in the registry for one test and puts the previous one
// back afterwards: the library's own factory (which creates the objects,
// values and built-in rules by their file ids) by default, or the one given
// (null for none).
class InstalledFactory {
public:
    InstalledFactory() : m_previous(KGlobalData::GetNameSpace()) {
        KGlobalData::SetNameSpace(&m_own);
    }
    explicit InstalledFactory(KNameSpace* factory) : m_previous(KGlobalData::GetNameSpace()) {
        KGlobalData::SetNameSpace(factory);
    }
    ~InstalledFactory() { KGlobalData::SetNameSpace(m_previous); }
    InstalledFactory(const InstalledFactory&) = delete;
    InstalledFactory& operator=(const InstalledFactory&) = delete;

private:
    KNameSpace m_own;
    KNameSpace* m_previous;
};
