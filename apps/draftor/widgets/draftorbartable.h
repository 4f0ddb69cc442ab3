#pragma once

#include <span>

// The main window's fixed layout: the "文件" menu, the ten toolbars with their
// buttons, the four panes and the order of the bar list (menu 131). Ids are
// command ids; a bar's id is also the command that shows or hides it.
namespace DraftorBarTable {
inline constexpr unsigned kSeparator = 0;

struct Item {
    unsigned id;  // kSeparator for a separator
    const char* text;
};

struct Bar {
    unsigned id;
    const char* title;
    // The text of the bar's toggle in the bar list.
    const char* toggleText;
    bool shownAtStart;
    std::span<const Item> buttons;
};

struct Pane {
    unsigned id;
    const char* title;
    const char* toggleText;
};

inline constexpr unsigned kMenuBarToggle = 32772;
inline constexpr unsigned kCustomize = 32771;
inline constexpr unsigned kFirstUserToolbar = 32793;
inline constexpr unsigned kUserToolbarCount = 10;
inline constexpr unsigned kFullScreen = 32896;
inline constexpr unsigned kDelete = 5306;
inline constexpr unsigned kSelectAll = 5307;
inline constexpr unsigned kInsertStylePicture = 32957;
inline constexpr unsigned kImportDxf = 32982;
inline constexpr unsigned kRecentFiles = 57616;  // where the recent files go

// The "文件" menu; kRecentFiles stands for the recent-file list.
std::span<const Item> FileMenu();
// In creation order: 基本工具, 绘图工具, 变换工具, 裁片工具, 放码工具 (the first
// row), then the five hidden at a first start.
std::span<const Bar> ToolBars();
// Tasks, document, measurements, style picture: the tab order.
std::span<const Pane> Panes();
// The bar list's order of bar and pane ids after the menu bar's toggle.
std::span<const unsigned> ToggleOrder();
// Commands reachable by key only or from panes, offered under "其他" when
// customising, besides the tools no bar carries.
std::span<const Item> OtherCommands();
// The letter and Ctrl keys: Qt key sequence text and command.
struct Key {
    const char* sequence;
    unsigned id;
};
std::span<const Key> Keys();
// Commands that stand for a toolbar control until the controls exist.
bool IsControl(unsigned id);
}  // namespace DraftorBarTable
