#pragma once

// The program's fixed texts and names.
namespace TraceboardTitles {
inline constexpr const char* kAppTitle = "数字化仪输入系统";
inline constexpr const char* kSettingsName = "Puckpad";
inline constexpr int kRecentFileCount = 4;
inline constexpr const char* kNewFileName = "HXRInp";
inline constexpr const char* kFileFilter = "数字化仪输入文件(*dig)|*.dig||";
inline constexpr const char* kFileExtension = "dig";
inline constexpr const char* kAboutCaption = "关于数字化仪输入";
inline constexpr const char* kAboutText = "数字化仪输入系统1.0 版";
// The background of the view (0xBBGGRR): a pale blue.
inline constexpr unsigned kViewColour = 0xECF2FB;
}  // namespace TraceboardTitles
