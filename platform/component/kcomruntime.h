#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/component/iclassfactory.h"
#include "platform/component/iunknown.h"
#include "platform/component/kcomresult.h"
#include "platform/component/kguid.h"

// The component runtime: creation of registered classes by class identifier.
// An in-process server is a shared library that exports, by name,
//   HRESULT DllGetClassObject(const KGuid* clsid, const KGuid* iid, void** object)
//   HRESULT DllCanUnloadNow()
//   HRESULT DllRegisterServer() / DllUnregisterServer()
// Its classes are registered under "CLSID/{...}/InprocServer32" with the
// library's path. A library is loaded once, on first use, and unloaded by
// CoFreeUnusedLibraries when it says it can be.
using DllGetClassObjectFunction = HRESULT (*)(const KGuid* clsid, const KGuid* iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

// The class identifier registered for a programmatic identifier.
HRESULT CLSIDFromProgID(const char* progId, KGuid* clsid);

// The class factory of a class: one registered in this process first, else
// the one of its registered in-process server.
HRESULT CoGetClassObject(const KGuid& clsid, uint32_t context, const KGuid& iid, void** object);

// Creates an object of a registered class and asks it for iid. *object is
// null on every failure; an unregistered class gives REGDB_E_CLASSNOTREG.
HRESULT CoCreateInstance(const KGuid& clsid, IUnknown* outer, uint32_t context, const KGuid& iid,
                         void** object);

// Makes a class factory of this process reachable by its class identifier
// (one reference taken until revoked), ahead of the registry.
HRESULT CoRegisterClassObject(const KGuid& clsid, IUnknown* factory, uint32_t* cookie);
HRESULT CoRevokeClassObject(uint32_t cookie);

// Classes registered to a server file of this library's name are created
// from this library in this process, wherever the registration points: a
// copy of the suite uses the server beside its own program. An empty path
// forgets every such choice.
void CoUseServerLibrary(const std::filesystem::path& library);

// Unloads every loaded server whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// Loads a server library and runs its DllRegisterServer or DllUnregisterServer.
HRESULT RegisterServer(const std::filesystem::path& library);
HRESULT UnregisterServer(const std::filesystem::path& library);
