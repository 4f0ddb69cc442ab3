#pragma once

// The program's captions and registry names, kept in one place.
namespace DraftorTitles {
// The document template's window title (string 128, first field).
inline constexpr const char* kWindowTitle = "Corvane打版9.2";
// The application title (string 57344): caption of its message boxes.
inline constexpr const char* kAppTitle = "Corvane打版";
inline constexpr const char* kDocumentFilter = "打版文件(*.kpd)";
inline constexpr const char* kExtension = ".kpd";
// Organisation and application of the settings (the INI file's name).
inline constexpr const char* kRegistryKey = "KPDDRAFTOR3";
inline constexpr int kRecentFileCount = 8;
}  // namespace DraftorTitles
