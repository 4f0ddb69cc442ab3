#include "plotserver/server/vzplotmodule.h"

#include <string>

#include "platform/component/kcomregistry.h"
#include "plotserver/server/classfactory.h"
#include "plotserver/server/icomline.h"
#include "plotserver/server/iline.h"
#include "plotserver/server/ipoint.h"
#include "plotserver/server/ipolyline.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/server/iprintmanage.h"
#include "plotserver/server/iprinttext.h"
#include "plotserver/server/vzplottypelib.h"
#include "plotserver/settings/programfolder.h"

namespace {

template <class Object>
IClassFactory& FactoryOf() {
    return ClassFactory<Object>::Instance();
}

constexpr const char* kProgIdPrefix = "Vzplot.";
constexpr const char* kVersionSuffix = ".1";

std::string TypeLibKey() { return "TypeLib/" + LIBID_VZPLOTLib.ToString(); }

bool RegisterClass(const ServerClass& entry, const std::string& library) {
    const std::string clsid = entry.clsid.ToString();
    const std::string description = std::string(entry.name) + " Class";
    const std::string plain = kProgIdPrefix + std::string(entry.name);
    const std::string versioned = plain + kVersionSuffix;
    const std::string classKey = "CLSID/" + clsid;
    // The class key is replaced as a whole.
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

const std::vector<ServerClass>& ServerClasses() {
    static const std::vector<ServerClass> classes = {
        {CLSID_IPolyline, "IPolyline", &FactoryOf<IPolyline>},
        {CLSID_IPoint, "IPoint", &FactoryOf<IPoint>},
        {CLSID_ILine, "ILine", &FactoryOf<ILine>},
        {CLSID_IComline, "IComline", &FactoryOf<IComline>},
        {CLSID_IPrintManage, "IPrintManage", &FactoryOf<IPrintManage>},
        {CLSID_IPrintFile, "IPrintFile", &FactoryOf<IPrintFile>},
        {CLSID_IPrintText, "IPrintText", &FactoryOf<IPrintText>},
    };
    return classes;
}

extern "C" HRESULT DllGetClassObject(const KGuid* clsid, const KGuid* iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const ServerClass& entry : ServerClasses()) {
        if (entry.clsid == *clsid) return entry.factory().QueryInterface(*iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT DllCanUnloadNow() { return ServerModule::LockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
    const std::string library = ServerLibraryPath().string();
    for (const ServerClass& entry : ServerClasses()) {
        if (!RegisterClass(entry, library)) return REGDB_E_WRITEREGDB;
    }
    const KTypeLibrary& typeLibrary = VzplotTypeLibrary();
    const std::string version =
        std::to_string(typeLibrary.major) + "." + std::to_string(typeLibrary.minor);
    if (!KComRegistry::SetValue(TypeLibKey() + "/" + version, "", typeLibrary.help) ||
        !KComRegistry::SetValue(TypeLibKey() + "/" + version + "/0/library", "", library)) {
        return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
    for (const ServerClass& entry : ServerClasses()) {
        const std::string plain = kProgIdPrefix + std::string(entry.name);
        KComRegistry::DeleteKey(plain + kVersionSuffix);
        KComRegistry::DeleteKey(plain);
        KComRegistry::DeleteKey("CLSID/" + entry.clsid.ToString());
    }
    KComRegistry::DeleteKey(TypeLibKey());
    return S_OK;
}
