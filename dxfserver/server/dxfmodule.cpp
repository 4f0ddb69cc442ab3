#include "dxfserver/server/dxfmodule.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "dxfserver/interfaces/vzdxfids.h"
#include "dxfserver/server/dxfclassfactory.h"
#include "dxfserver/server/dxffile.h"
#include "dxfserver/server/dxfpiece.h"
#include "dxfserver/server/dxfpoint.h"
#include "dxfserver/server/dxfpolyline.h"
#include "dxfserver/server/dxfrule.h"
#include "dxfserver/server/dxfsizetable.h"
#include "dxfserver/server/dxftext.h"
#include "platform/component/kcomregistry.h"

namespace {

std::atomic<int32_t> g_lockCount{0};

template <class Object>
IClassFactory& FactoryOf() {
    return DxfClassFactory<Object>::Instance();
}

constexpr const char* kProgIdPrefix = "Vzdxf.";
constexpr const char* kVersionSuffix = ".1";

// The path of this library, as the registry names it.
std::string LibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    const auto library = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : library.string();
}

bool RegisterClass(const DxfServerClass& entry, const std::string& library) {
    const std::string clsid = entry.clsid.ToString();
    const std::string description = std::string(entry.name) + " Class";
    const std::string plain = kProgIdPrefix + std::string(entry.name);
    const std::string versioned = plain + kVersionSuffix;
    const std::string classKey = "CLSID/" + clsid;
    KComRegistry::DeleteKey(classKey);
    return KComRegistry::SetValue(versioned, "", description) &&
           KComRegistry::SetValue(versioned + "/CLSID", "", clsid) &&
           KComRegistry::SetValue(plain, "", description) &&
           KComRegistry::SetValue(plain + "/CLSID", "", clsid) &&
           KComRegistry::SetValue(classKey, "", description) &&
           KComRegistry::SetValue(classKey + "/ProgID", "", versioned) &&
           KComRegistry::SetValue(classKey + "/VersionIndependentProgID", "", plain) &&
           KComRegistry::SetValue(classKey + "/InprocServer32", "", library) &&
           KComRegistry::SetValue(classKey + "/InprocServer32", "ThreadingModel", "both");
}

}  // namespace

namespace DxfModule {
void Lock() { g_lockCount.fetch_add(1); }
void Unlock() { g_lockCount.fetch_sub(1); }
int32_t LockCount() { return g_lockCount.load(); }
}  // namespace DxfModule

const std::vector<DxfServerClass>& DxfServerClasses() {
    static const std::vector<DxfServerClass> classes = {
        {CLSID_DxfPoint, "DxfPoint", &FactoryOf<DxfPoint>},
        {CLSID_DxfPolyline, "DxfPolyline", &FactoryOf<DxfPolyline>},
        {CLSID_DxfText, "DxfText", &FactoryOf<DxfText>},
        {CLSID_DxfPiece, "DxfPiece", &FactoryOf<DxfPiece>},
        {CLSID_DxfFile, "DxfFile", &FactoryOf<DxfFile>},
        {CLSID_DxfRule, "DxfRule", &FactoryOf<DxfRule>},
        {CLSID_DxfSizeTable, "DxfSizeTable", &FactoryOf<DxfSizeTable>},
    };
    return classes;
}

extern "C" HRESULT DllGetClassObject(const KGuid* clsid, const KGuid* iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const DxfServerClass& entry : DxfServerClasses()) {
        if (entry.clsid == *clsid) return entry.factory().QueryInterface(*iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT DllCanUnloadNow() { return DxfModule::LockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
    const std::string library = LibraryPath();
    for (const DxfServerClass& entry : DxfServerClasses()) {
        if (!RegisterClass(entry, library)) return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
    for (const DxfServerClass& entry : DxfServerClasses()) {
        const std::string plain = kProgIdPrefix + std::string(entry.name);
        KComRegistry::DeleteKey(plain + kVersionSuffix);
        KComRegistry::DeleteKey(plain);
        KComRegistry::DeleteKey("CLSID/" + entry.clsid.ToString());
    }
    return S_OK;
}
