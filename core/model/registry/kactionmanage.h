#pragma once

#include <string>

#include "core/model/registry/kaction.h"
#include "core/model/registry/kownedlist.h"

// A list of action records, with a static facade in front of the manager the
// program installs (KGlobalData::SetActionManage). Without one the facade
// answers 0 or null and does nothing.
class KActionManage {
public:
    KActionManage() = default;
    KActionManage(const KActionManage&) = delete;
    KActionManage& operator=(const KActionManage&) = delete;
    virtual ~KActionManage();

    virtual int _GetSize() const;
    // Null outside the list.
    virtual KAction* _GetAt(int index) const;
    virtual void _Add(int code, const std::string& text);
    // Deletes the actions from index to the end; nothing for an index outside
    // the list.
    virtual void _RemoveAt(int index);
    virtual void _RemoveAll();

    static int GetSize();
    static KAction* GetAt(int index);
    static void Add(int code, const std::string& text);
    static void RemoveAt(int index);
    static void RemoveAll();

private:
    KOwnedList<KAction> m_actions;
};
