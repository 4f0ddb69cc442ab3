#pragma once

#include <string>
#include <vector>

#include "platform/component/iclassfactory.h"
#include "platform/component/kguid.h"

// One class of an in-process component server's object map.
struct KServerClass {
    KGuid clsid;
    const char* name;  // "DxfFile"; registered as "<prefix>DxfFile" and "<prefix>DxfFile.1"
    IClassFactory& (*factory)();
};

// What a server's exports do with its object map.
namespace KServerClasses {

// DllGetClassObject: the class factory of the class, asked for the interface.
HRESULT GetClassObject(const std::vector<KServerClass>& classes, const KGuid* clsid,
                       const KGuid* iid, void** object);
// DllRegisterServer: the two programmatic identifiers of every class and its
// class key, whose in-process server is the library; false at the first entry
// the registry did not take.
bool Register(const std::vector<KServerClass>& classes, const std::string& progIdPrefix,
              const std::string& library);
// DllUnregisterServer: the keys Register writes.
void Unregister(const std::vector<KServerClass>& classes, const std::string& progIdPrefix);

}  // namespace KServerClasses
