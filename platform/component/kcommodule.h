#pragma once

#include <filesystem>
#include <string>

// A program's start for a component server the build placed beside it: one
// call before the program's first CoCreateInstance of the server's classes.
namespace KComModule {

// The file the build placed beside the running program ("libvzplot.so").
std::filesystem::path BesideProgram(const std::string& fileName);

// The file of the loaded library that holds the address, as the registry
// names a server (a server passes one of its own functions); empty when the
// loader does not know it.
std::filesystem::path LibraryOf(const void* address);

// The entry `symbol` of the module `fileName` in the folder of the loaded
// library that holds the address: the module is loaded (and kept for the
// process) at the call. Null when there is no such module or entry. For
// libraries whose heavy dependencies only a rarely used command needs.
void* EntryBesideLibraryOf(const void* address, const char* fileName, const char* symbol);

// Makes the class of the programmatic identifier usable. When the class is
// not registered, or registered to a file that no longer exists, the module
// registers itself (RegisterServer); a registration to an existing file is
// left alone. Either way an existing module is the one this process creates
// the server's classes from (CoUseServerLibrary), so that a copy of the suite
// never uses another copy's server. True when the class is registered to an
// existing file afterwards; false when the module is missing or failed to
// register, which the caller shows.
bool EnsureRegistered(const std::string& progId, const std::filesystem::path& module);

}  // namespace KComModule
