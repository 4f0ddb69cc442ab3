#pragma once

#include <cstdint>

#include "platform/component/iunknown.h"
#include "platform/component/kcomresult.h"

// The module record of the server: its lock count, held by every live object,
// by class factories in use and by LockServer. The library may be unloaded
// only while it is 0.
namespace ServerModule {

void Lock();
void Unlock();
int32_t LockCount();

// Objects the server makes for itself (file readers, dashes, text shapes,
// copies) go through the component runtime like any client's.
constexpr uint32_t kOwnCreationContext = 21;  // in-process, local and remote server

HRESULT CreateThroughRuntime(const KGuid& clsid, const KGuid& iid, void** object);

// Null when the runtime cannot make the object; callers leave that one out.
template <class Interface>
Interface* Create(const KGuid& clsid) {
    void* object = nullptr;
    if (FAILED(CreateThroughRuntime(clsid, Interface::Iid, &object))) return nullptr;
    return static_cast<Interface*>(object);
}

// Asks an object for an interface; null when it has none. The caller releases.
template <class Interface>
Interface* Query(IUnknown* object) {
    if (!object) return nullptr;
    void* raw = nullptr;
    if (FAILED(object->QueryInterface(Interface::Iid, &raw))) return nullptr;
    return static_cast<Interface*>(raw);
}

}  // namespace ServerModule
