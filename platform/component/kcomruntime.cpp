/*
 * Creates objects by class identifier. Factories registered in this process through
 * CoRegisterClassObject come first. After that, the InprocServer32 path comes from the registry,
 * and a library chosen with CoUseServerLibrary replaces it when the file names match. The library
 * is loaded once and its DllGetClassObject is called. All shared state lives in one Runtime behind
 * one mutex. The resolved library path for each class is cached, and the cache is cleared whenever
 * servers, overrides or the registry file change. The factory entry is called after the lock is
 * released.
 */
#include "platform/component/kcomruntime.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/component/kcomregistry.h"

namespace {

// canUnloadNow may be null, and then CoFreeUnusedLibraries never unloads that server.
struct LoadedServer {
    void* handle = nullptr;
    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
};

struct RegisteredClass {
    KGuid clsid;
    IUnknown* factory = nullptr;
};

// The mutex guards every other field, and each function takes it before touching them.
struct Runtime {
    std::mutex mutex;
    std::map<std::string, LoadedServer> servers;  // by library path
    // A std::map iterates in ascending cookie order, so when two registrations share a class
    // identifier, CoGetClassObject uses the one with the lower cookie.
    std::map<uint32_t, RegisteredClass> classes;  // by cookie
    // Library paths of classes already looked up, so creating many objects
    // does not read the registry each time; forgotten when servers change
    // and when another registry file is used.
    std::map<std::string, std::string> serverOfClass;
    // The registry file the cache was filled from. It is compared with KComRegistry::File on each
    // lookup, so UseFile invalidates the cache.
    std::filesystem::path serverOfClassRegistry;
    // The library used for a server file name whatever the registry says.
    std::map<std::string, std::string> usedLibraryOfName;
    // Starts at 1, so the first cookie handed out is 1.
    uint32_t nextCookie = 1;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

// Loads the library once; null when it or its entry cannot be found.
const LoadedServer* LoadServer(Runtime& runtime, const std::string& path) {
    auto found = runtime.servers.find(path);
    if (found != runtime.servers.end()) return &found->second;
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here and not
    // later during a call. RTLD_LOCAL keeps the entry names of one server from being bound for
    // another.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    LoadedServer server;
    server.handle = handle;
    server.getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    server.canUnloadNow =
        reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    // A library without DllGetClassObject is closed and not cached, so each later request tries to
    // load it again.
    if (!server.getClassObject) {
        dlclose(handle);
        return nullptr;
    }
    // std::map nodes do not move, so the returned pointer stays valid until CoFreeUnusedLibraries
    // erases the entry. CoGetClassObject only reads it while holding the lock.
    return &runtime.servers.emplace(path, server).first->second;
}

// Registration can change the InprocServer32 paths, so the cache is cleared first. The lock is
// held only for that step and not while the entry runs.
HRESULT RunServerEntry(const std::filesystem::path& library, const char* entry) {
    {
        Runtime& runtime = TheRuntime();
        std::lock_guard lock(runtime.mutex);
        runtime.serverOfClass.clear();
    }
    // This handle is separate from the servers map. dlopen counts references, so dlclose unloads
    // nothing that CoGetClassObject still holds.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return CO_E_DLLNOTFOUND;
    auto function = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, entry));
    // A library that loads but lacks the named entry gives CO_E_ERRORINDLL.
    const HRESULT result = function ? function() : CO_E_ERRORINDLL;
    dlclose(handle);
    return result;
}

}  // namespace

HRESULT CLSIDFromProgID(const char* progId, KGuid* clsid) {
    if (!clsid) return E_POINTER;
    if (!progId || !*progId) return CO_E_CLASSSTRING;
    std::string text;
    // Reads the default value of "<progId>/CLSID", which Register writes for both the plain and
    // the versioned identifier. A missing key or malformed text gives CO_E_CLASSSTRING.
    if (!KComRegistry::GetValue(std::string(progId) + "/CLSID", "", text)) return CO_E_CLASSSTRING;
    return KGuid::TryParse(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CoGetClassObject(const KGuid& clsid, uint32_t context, const KGuid& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    Runtime& runtime = TheRuntime();
    DllGetClassObjectFunction getClassObject = nullptr;
    {
        std::lock_guard lock(runtime.mutex);
        // Factories registered in this process are checked before the context flags, so they are
        // found whatever context was asked for.
        for (auto& [cookie, registered] : runtime.classes) {
            if (registered.clsid == clsid) return registered.factory->QueryInterface(iid, object);
        }
        // Without the in-process bit, a class that is not registered in this process is reported
        // as unregistered.
        if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
        const std::string key = clsid.ToString();
        std::filesystem::path registry = KComRegistry::File();
        if (registry != runtime.serverOfClassRegistry) {
            runtime.serverOfClass.clear();
            runtime.serverOfClassRegistry = std::move(registry);
        }
        std::string path;
        auto known = runtime.serverOfClass.find(key);
        // A cached path already has any CoUseServerLibrary override applied, so a hit skips both
        // the registry and the override map.
        if (known != runtime.serverOfClass.end()) {
            path = known->second;
        } else if (!KComRegistry::GetValue("CLSID/" + key + "/InprocServer32", "", path) ||
                   path.empty()) {
            return REGDB_E_CLASSNOTREG;
        } else if (auto used = runtime.usedLibraryOfName.find(std::filesystem::path(path).filename().string());
                   used != runtime.usedLibraryOfName.end()) {
            // The override matches on file name only. For example, a registry path
            // "/opt/a/libdxf.so" with an override of "/home/b/libdxf.so" loads
            // "/home/b/libdxf.so".
            path = used->second;
        }
        const LoadedServer* server = LoadServer(runtime, path);
        if (!server) return CO_E_DLLNOTFOUND;
        // The path is cached only after a successful load, so a class whose library failed to load
        // reads the registry again next time.
        runtime.serverOfClass[key] = path;
        getClassObject = server->getClassObject;
    }
    // The factory entry runs without the lock. std::mutex is not recursive, so a server that calls
    // back into these functions from DllGetClassObject would otherwise deadlock.
    return getClassObject(&clsid, &iid, object);
}

HRESULT CoCreateInstance(const KGuid& clsid, IUnknown* outer, uint32_t context, const KGuid& iid,
                         void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    void* raw = nullptr;
    // Always asks for IClassFactory, whatever iid is. The iid is passed to CreateInstance instead.
    HRESULT result = CoGetClassObject(clsid, context, IID_IClassFactory, &raw);
    // A call that succeeds but yields no pointer is turned into E_FAIL so the factory is never
    // dereferenced while null.
    if (FAILED(result) || !raw) return FAILED(result) ? result : E_FAIL;
    auto* factory = static_cast<IClassFactory*>(raw);
    result = factory->CreateInstance(outer, iid, object);
    // The reference from CoGetClassObject is released whether or not creation succeeded.
    factory->Release();
    // Keeps the header's promise that *object is null on every failure.
    if (FAILED(result)) *object = nullptr;
    return result;
}

HRESULT CoRegisterClassObject(const KGuid& clsid, IUnknown* factory, uint32_t* cookie) {
    if (!factory || !cookie) return E_POINTER;
    Runtime& runtime = TheRuntime();
    std::lock_guard lock(runtime.mutex);
    // This reference is held until CoRevokeClassObject releases it.
    factory->AddRef();
    *cookie = runtime.nextCookie++;
    runtime.classes[*cookie] = {clsid, factory};
    return S_OK;
}

HRESULT CoRevokeClassObject(uint32_t cookie) {
    Runtime& runtime = TheRuntime();
    IUnknown* factory = nullptr;
    {
        std::lock_guard lock(runtime.mutex);
        auto found = runtime.classes.find(cookie);
        // An unknown cookie, or one already revoked, gives E_INVALIDARG.
        if (found == runtime.classes.end()) return E_INVALIDARG;
        factory = found->second.factory;
        runtime.classes.erase(found);
    }
    // Released after the lock is dropped, so a factory whose destruction calls back into the
    // runtime does not deadlock.
    factory->Release();
    return S_OK;
}

void CoUseServerLibrary(const std::filesystem::path& library) {
    Runtime& runtime = TheRuntime();
    std::lock_guard lock(runtime.mutex);
    // Cached paths may carry the override that is being replaced or cleared, so the cache is
    // cleared first.
    runtime.serverOfClass.clear();
    if (library.empty()) {
        runtime.usedLibraryOfName.clear();
    } else {
        // Keyed by file name, so a later library with the same file name replaces the earlier
        // choice.
        runtime.usedLibraryOfName[library.filename().string()] = library.string();
    }
}

void CoFreeUnusedLibraries() {
    Runtime& runtime = TheRuntime();
    std::lock_guard lock(runtime.mutex);
    for (auto it = runtime.servers.begin(); it != runtime.servers.end();) {
        // Only S_OK unloads. S_FALSE, a failure code or a missing entry keeps the server loaded.
        if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
            dlclose(it->second.handle);
            it = runtime.servers.erase(it);
            // Cached paths may point at the unloaded library. Clearing them makes the next lookup
            // go through LoadServer again.
            runtime.serverOfClass.clear();
        } else {
            ++it;
        }
    }
}

HRESULT RegisterServer(const std::filesystem::path& library) {
    return RunServerEntry(library, "DllRegisterServer");
}

HRESULT UnregisterServer(const std::filesystem::path& library) {
    return RunServerEntry(library, "DllUnregisterServer");
}
