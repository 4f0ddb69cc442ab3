#pragma once

#include <string>

class KWorkbook;

// The module (libvzxlsx.so, beside the shared platform library) alone links the .xlsx
// writer and the crypto library under it; KWorkbook::Write loads it at the
// first write, so no program loads them at start.
using KWriteWorkbook = bool(const KWorkbook& workbook, const std::string& path);
inline constexpr const char* kWorkbookModuleFile = "libvzxlsx.so";
inline constexpr const char* kWriteWorkbookEntry = "VzWriteWorkbook";
