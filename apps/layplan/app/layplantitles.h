#pragma once

// The program's names, captions and texts.
namespace LayplanTitles {
inline constexpr const char* kAppTitle = "Corvane排料9.2";
inline constexpr const char* kSettingsName = "KPDLAYPLAN10";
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
