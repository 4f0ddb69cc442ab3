/*
 * Prepares a program to use an in-process component server, through the component registry, the
 * runtime and the dynamic loader. EnsureRegistered first points the runtime at the module when its
 * file exists. It then accepts a registration whose server file exists, or otherwise registers the
 * module and checks again. LibraryOf and EntryBesideLibraryOf use dladdr to find a loaded
 * library's file and load a sibling module from its folder.
 */
#include "platform/component/kcommodule.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "platform/system/kprogramfolder.h"

namespace {

// Whether the identifier names a class whose server file exists.
bool RegisteredToExistingFile(const std::string& progId) {
    KGuid clsid;
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) return false;
    std::string path;
    // The server path is the default value of the class's InprocServer32 key; an empty value
    // counts as unregistered.
    if (!KComRegistry::GetValue("CLSID/" + clsid.ToString() + "/InprocServer32", "", path) ||
        path.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

namespace KComModule {

std::filesystem::path BesideProgram(const std::string& fileName) {
    return KProgramFolder::Get() / fileName;
}

std::filesystem::path LibraryOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    // Symbolic links are resolved where possible; on error the loader's own name is returned.
    const auto library = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::filesystem::path(info.dli_fname) : library;
}

void* EntryBesideLibraryOf(const void* address, const char* fileName, const char* symbol) {
    const std::filesystem::path self = LibraryOf(address);
    if (self.empty()) return nullptr;
    void* module = dlopen((self.parent_path() / fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    // The handle is never closed, so the module stays loaded for the process.
    return module ? dlsym(module, symbol) : nullptr;
}

bool EnsureRegistered(const std::string& progId, const std::filesystem::path& module) {
    std::error_code error;
    const bool present = std::filesystem::is_regular_file(module, error);
    if (present) CoUseServerLibrary(module);
    // A valid registration to another file still gives false when this module is missing.
    if (RegisteredToExistingFile(progId)) return present;
    if (!present || FAILED(RegisterServer(module))) return false;
    return RegisteredToExistingFile(progId);
}

}  // namespace KComModule
