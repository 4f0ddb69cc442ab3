#pragma once

#include <vector>

#include "platform/component/kserverclasses.h"

// The server's object map: the seven classes in registration order, each
// registered as "Vzplot.<name>(.1)".
const std::vector<KServerClass>& ServerClasses();

// The four exports, by name, as the component runtime looks them up.
extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(const KGuid* clsid,
                                                                 const KGuid* iid, void** object);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
__attribute__((visibility("default"))) HRESULT DllRegisterServer();
__attribute__((visibility("default"))) HRESULT DllUnregisterServer();
}
