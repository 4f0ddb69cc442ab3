#pragma once

#include <cstdint>
#include <vector>

#include "platform/component/kserverclasses.h"

// The module record of the DXF component: its lock count, held by every live
// object, by class factories in use and by LockServer. The library may be
// unloaded only while it is 0.
namespace DxfModule {
void Lock();
void Unlock();
int32_t LockCount();
}  // namespace DxfModule

// The component's object map: the seven classes in registration order, each
// registered as "Vzdxf.<name>(.1)".
const std::vector<KServerClass>& DxfServerClasses();

// The four exports, by name, as the component runtime looks them up.
extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(const KGuid* clsid,
                                                                 const KGuid* iid, void** object);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
__attribute__((visibility("default"))) HRESULT DllRegisterServer();
__attribute__((visibility("default"))) HRESULT DllUnregisterServer();
}
