/*
 * Holds the plot manager's fixed user texts, its settings, file and server names, and the ids of
 * its menu and toolbar commands, all as compile-time constants in one namespace.
 */
#pragma once

// The plot manager's own texts, names and command ids.
namespace PlotdeskTitles {

inline constexpr char kAppTitle[] = "绘图管理器";
inline constexpr char kIdleText[] = "就绪";
inline constexpr char kSettingsName[] = "PLOTDESK";
inline constexpr int kRecentFileCount = 5;
inline constexpr char kNewFileName[] = "Plotdesk";
// Filters list description and pattern pairs separated by '|' and closed by "||".
inline constexpr char kDocFilter[] = "绘图文件 (*.pri)|*.pri||";
inline constexpr char kDocExtension[] = "pri";
inline constexpr char kPlotQueueProgId[] = "Vzplot.IPrintManage";

inline constexpr char kPlotterInitFailed[] = "绘图机初始化失败!";
inline constexpr char kPrinting[] = "正在打印...";
inline constexpr char kSetReady[] = "请设置打印文件为就绪状态...";
inline constexpr char kCannotDelete[] = "正在打印,不能删除!";
inline constexpr char kDeleteCaption[] = "删除";
inline constexpr char kOpenFailed[] = "文件打开失败!";
inline constexpr char kOpenCaption[] = "打开";
inline constexpr char kSaveFailed[] = "磁盘空间不足或文件路径错误!";
inline constexpr char kSaveCaption[] = "保存";
inline constexpr char kChooseFile[] = "请选择文件!";
inline constexpr char kPltFilter[] = "输出文件(*.PLT)|*.PLT|所有文件(*.*)|*.*||";
inline constexpr char kPltExtension[] = "OUT";

// The window tests read these ids back as the actions' object names, so changing a value changes
// the name a menu item or toolbar button is found under.
enum Command : unsigned {
    kCmdNew = 57600,
    kCmdOpen = 57601,
    kCmdSave = 57603,
    kCmdSaveAs = 57604,
    kCmdPrintSetup = 57606,
    kCmdPrint = 57607,
    kCmdPrintDirect = 57608,
    kCmdPrintPreview = 57609,
    kCmdFirstRecent = 57616,
    kCmdExit = 57665,
    kCmdPlotSetting = 32771,
    kCmdPlot = 32772,
    kCmdImportPlt = 32773,
    kCmdExportPlt = 32774,
    kCmdMirror = 6005,
    kCmdRotateLeft = 6006,
    kCmdRotateRight = 6007,
    kCmdDeleteFile = 6008,
    kCmdZoomAll = 6011,
};

}  // namespace PlotdeskTitles
