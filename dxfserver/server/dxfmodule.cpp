/*
 * Implements the component's module lock count and its four library exports. One atomic counter is
 * the lock count that DllCanUnloadNow tests. DxfServerClasses builds the class table once, pairing
 * each class id and name with a function that returns that class's factory. The get-object,
 * register and unregister exports all hand that same table to KServerClasses.
 */
#include "dxfserver/server/dxfmodule.h"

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
#include "platform/component/kcommodule.h"
#include "platform/component/kserverclasses.h"

namespace {

// Atomic, so concurrent Lock and Unlock calls each count.
std::atomic<int32_t> g_lockCount{0};

// Gives the table one plain function pointer per class. Each returns the factory that
// DxfClassFactory<Object>::Instance() gives.
template <class Object>
IClassFactory& FactoryOf() {
    return DxfClassFactory<Object>::Instance();
}

constexpr const char* kProgIdPrefix = "Vzdxf.";

// The path of this library, as the registry names it.
std::string LibraryPath() {
    // The address of this very function lets KComModule find the library that contains it, which
    // is this one.
    return KComModule::LibraryOf(reinterpret_cast<const void*>(&LibraryPath)).string();
}

}  // namespace

namespace DxfModule {
void Lock() { g_lockCount.fetch_add(1); }
void Unlock() { g_lockCount.fetch_sub(1); }
int32_t LockCount() { return g_lockCount.load(); }
}  // namespace DxfModule

const std::vector<KServerClass>& DxfServerClasses() {
    // A function-local static: it is built on the first call and the same vector is returned by
    // reference on every later call.
    static const std::vector<KServerClass> classes = {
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
    return KServerClasses::GetClassObject(DxfServerClasses(), clsid, iid, object);
}

// Returns S_OK only when the counter reads exactly 0, and S_FALSE otherwise.
extern "C" HRESULT DllCanUnloadNow() { return DxfModule::LockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
    // Any failure to write the registry entries is reported as REGDB_E_WRITEREGDB.
    return KServerClasses::Register(DxfServerClasses(), kProgIdPrefix, LibraryPath()) ? S_OK
                                                                                      : REGDB_E_WRITEREGDB;
}

extern "C" HRESULT DllUnregisterServer() {
    // The result of Unregister is not checked, so this export always returns S_OK.
    KServerClasses::Unregister(DxfServerClasses(), kProgIdPrefix);
    return S_OK;
}
