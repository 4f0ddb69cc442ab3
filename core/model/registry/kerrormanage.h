#pragma once

#include <string>

#include "core/model/registry/kerror.h"
#include "core/model/registry/kownedlist.h"

// A list of error records, with a static facade in front of the manager the
// program installs (KGlobalData::SetErrorManage). Without one the facade
// answers 0 or null and does nothing.
class KErrorManage {
public:
    KErrorManage() = default;
    KErrorManage(const KErrorManage&) = delete;
    KErrorManage& operator=(const KErrorManage&) = delete;
    virtual ~KErrorManage();

    virtual int _GetSize() const;
    // Null outside the list.
    virtual KError* _GetAt(int index) const;
    virtual void _Add(int code, const std::string& caption, const std::string& message);
    virtual void _RemoveAll();

    static int GetSize();
    static KError* GetAt(int index);
    static void Add(int code, const std::string& caption, const std::string& message);
    static void RemoveAll();

private:
    KOwnedList<KError> m_errors;
};
