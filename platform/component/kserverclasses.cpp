/*
 * Implements what a server's exports do with its object map. The class factory is looked up by
 * class identifier. Register writes two programmatic identifiers per class (plain and ".1"
 * versioned), each pointing at the class key. The class key in turn names both identifiers and the
 * library as its in-process server. Unregister deletes those same three keys for each class.
 */
#include "platform/component/kserverclasses.h"

#include "platform/component/kcomregistry.h"

namespace {

// Appended to "<prefix><name>"; for example, prefix "X." and name "DxfFile" give "X.DxfFile" and
// "X.DxfFile.1".
constexpr const char* kVersionSuffix = ".1";

bool RegisterClass(const KServerClass& entry, const std::string& progIdPrefix,
                   const std::string& library) {
    const std::string clsid = entry.clsid.ToString();
    const std::string description = std::string(entry.name) + " Class";
    const std::string plain = progIdPrefix + entry.name;
    const std::string versioned = plain + kVersionSuffix;
    const std::string classKey = "CLSID/" + clsid;
    // The class key is replaced as a whole.
    KComRegistry::DeleteKey(classKey);
    // Writes stop at the first one the registry rejects, and any writes already made stay.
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

namespace KServerClasses {

HRESULT GetClassObject(const std::vector<KServerClass>& classes, const KGuid* clsid,
                       const KGuid* iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const KServerClass& entry : classes) {
        // The first entry with a matching identifier wins. Its factory function returns the class
        // factory, which is asked for the interface the caller wants.
        if (entry.clsid == *clsid) return entry.factory().QueryInterface(*iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

bool Register(const std::vector<KServerClass>& classes, const std::string& progIdPrefix,
              const std::string& library) {
    for (const KServerClass& entry : classes) {
        // Stops at the first class that fails, so classes later in the map are left unregistered.
        if (!RegisterClass(entry, progIdPrefix, library)) return false;
    }
    return true;
}

void Unregister(const std::vector<KServerClass>& classes, const std::string& progIdPrefix) {
    for (const KServerClass& entry : classes) {
        const std::string plain = progIdPrefix + entry.name;
        // Results are ignored, so a key that is already missing does not stop the other deletions.
        KComRegistry::DeleteKey(plain + kVersionSuffix);
        KComRegistry::DeleteKey(plain);
        KComRegistry::DeleteKey("CLSID/" + entry.clsid.ToString());
    }
}

}  // namespace KServerClasses
