#pragma once

#include <filesystem>

class KSystemSetting;

// Start-up steps of the program that need no window.
namespace DraftorStartup {
// The application object takes the user's locale; numbers written to files
// and shown as values must not follow it, so LC_NUMERIC goes back to "C".
void ResetNumericLocale();
// The folders the settings name (patterns, digitizer files, parts, plots)
// and the autosave folder of the program folder, made where missing, so
// that the file choosers start in them and a save there succeeds.
void MakeSettingFolders(const KSystemSetting& setting, const std::filesystem::path& programFolder);
}  // namespace DraftorStartup
