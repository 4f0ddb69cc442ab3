#pragma once

// The program's names, captions and texts.
namespace LayplanTitles {
// The document template's window title (string 128, first field).
inline constexpr const char* kWindowTitle = "Corvane排料9.2";
// The application title (string 57344): caption of its message boxes and
// the name of its settings file.
inline constexpr const char* kAppTitle = "Corvane排料";
// The settings' organisation (the registry key).
inline constexpr const char* kSettingsName = "KPDLAYPLAN10";
// The settings file's name before it was the application title.
inline constexpr const char* kOlderSettingsName = "Layplan";
inline constexpr const char* kRegistryBase = "Settings";
inline constexpr int kRecentFileCount = 8;
inline constexpr const char* kNewFileName = "Layplan";
inline constexpr const char* kAboutCaption = "关于排料";
inline constexpr const char* kAboutText = "Corvane排料2005";
inline constexpr const char* kAboutButton = "确定";
// The plot queue of the plotting server beside the program.
inline constexpr const char* kPlotQueueProgId = "Vzplot.IPrintManage";
inline constexpr const char* kPlotServerMissing = "绘图组件无法注册,绘图输出不可用。";
}  // namespace LayplanTitles
