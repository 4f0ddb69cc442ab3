#pragma once

#include <filesystem>
#include <string>

// The registration database of component classes: keys in a tree ("CLSID/{...}/
// InprocServer32"), each with a default value (name "") and named values. It
// is kept in an INI file under the user's configuration folder; tests point it
// at a file of their own.
namespace KComRegistry {

// Uses this INI file from now on; an empty path goes back to the default.
void UseFile(const std::filesystem::path& file);
// The file UseFile named; empty while the default is used.
std::filesystem::path File();

bool SetValue(const std::string& key, const std::string& name, const std::string& value);
// False when the key or the value does not exist.
bool GetValue(const std::string& key, const std::string& name, std::string& value);
bool KeyExists(const std::string& key);
// Removes the key with everything under it.
bool DeleteKey(const std::string& key);

}  // namespace KComRegistry
