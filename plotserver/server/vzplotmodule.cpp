/*
 * Makes the seven plotting classes available through the four C exports. DllGetClassObject looks a
 * class up in the shared class table. DllCanUnloadNow reads the module lock count.
 * DllRegisterServer writes each class under the "Vzplot." prefix and then adds the type library
 * keys. DllUnregisterServer removes both.
 */
#include "plotserver/server/vzplotmodule.h"

#include <string>

#include "platform/component/kcomregistry.h"
#include "platform/component/kserverclasses.h"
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

// Hands each class's single factory instance to the class table, one instantiation per object
// type.
template <class Object>
IClassFactory& FactoryOf() {
    return ClassFactory<Object>::Instance();
}

constexpr const char* kProgIdPrefix = "Vzplot.";

// Root key of the type library, "TypeLib/" followed by the braced library identifier; registration
// writes below it and unregistration deletes the whole tree.
std::string TypeLibKey() { return "TypeLib/" + LIBID_VZPLOTLib.ToString(); }

}  // namespace

const std::vector<KServerClass>& ServerClasses() {
    static const std::vector<KServerClass> classes = {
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
    return KServerClasses::GetClassObject(ServerClasses(), clsid, iid, object);
}

// Each ServerObject locks the module in its constructor and unlocks it in its destructor, so the
// count reaches zero only when no such object is alive and nothing else holds a lock.
extern "C" HRESULT DllCanUnloadNow() { return ServerModule::LockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
    const std::string library = ServerLibraryPath().string();
    if (!KServerClasses::Register(ServerClasses(), kProgIdPrefix, library)) return REGDB_E_WRITEREGDB;
    const KTypeLibrary& typeLibrary = VzplotTypeLibrary();
    // With major 1 and minor 0 this gives "1.0", so the keys are "TypeLib/{id}/1.0" with the help
    // text as their default value and "TypeLib/{id}/1.0/0/library" with the library path.
    const std::string version =
        std::to_string(typeLibrary.major) + "." + std::to_string(typeLibrary.minor);
    if (!KComRegistry::SetValue(TypeLibKey() + "/" + version, "", typeLibrary.help) ||
        !KComRegistry::SetValue(TypeLibKey() + "/" + version + "/0/library", "", library)) {
        return REGDB_E_WRITEREGDB;
    }
    return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
    // Results of both removals are ignored, so unregistering always reports S_OK, even for a
    // server that was never registered.
    KServerClasses::Unregister(ServerClasses(), kProgIdPrefix);
    KComRegistry::DeleteKey(TypeLibKey());
    return S_OK;
}
