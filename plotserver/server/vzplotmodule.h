#pragma once

#include <vector>

#include "platform/component/iclassfactory.h"
#include "platform/component/kguid.h"

// The server's object map: the seven classes in registration order.
struct ServerClass {
    KGuid clsid;
    const char* name;         // "IPolyline"; registered as "Vzplot.IPolyline(.1)"
    IClassFactory& (*factory)();
};

const std::vector<ServerClass>& ServerClasses();

// The four exports, by name, as the component runtime looks them up.
extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(const KGuid* clsid,
                                                                 const KGuid* iid, void** object);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
__attribute__((visibility("default"))) HRESULT DllRegisterServer();
__attribute__((visibility("default"))) HRESULT DllUnregisterServer();
}
