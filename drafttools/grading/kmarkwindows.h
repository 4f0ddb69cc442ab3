#pragma once

#include <functional>
#include <memory>

class KMarkEditorView;
class KMarkTableView;

// A window's frame on the screen.
struct KWindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the per-size table goes when its editor window has moved: right of
// the editor at its top when the vertical gap between them is at least the
// horizontal one (in absolute value), else below it at its left edge.
void DockTablePosition(const KWindowRect& editor, const KWindowRect& table, int& x, int& y);

// One modeless window of a grading editor pair, over its presenter.
class KMarkWindow {
public:
    static constexpr int kHide = 0;
    static constexpr int kShow = 5;

    virtual ~KMarkWindow();
    virtual void Show(int cmd) = 0;
    virtual bool IsShown() const = 0;
    // With the window manager's frame once the window has one.
    virtual KWindowRect Geometry() const = 0;
    // Its frame's top-left corner to (x, y).
    virtual void Move(int x, int y) = 0;
    // Called once, after the window's first show, when its frame is known
    // (a window manager frames a window only once it is shown).
    virtual void SetFramedHandler(std::function<void()> framed) = 0;
    // Called each time the user closes the window (its close button or
    // Escape); the window is hidden then, not destroyed.
    virtual void SetClosedHandler(std::function<void()> closed) = 0;
    // An editor window keeps the table docked to it while one is set
    // (null: none); a table ignores it.
    virtual void SetDockTable(KMarkWindow* table) = 0;
};

// Makes the windows of the grading editors. The program's tool service
// offers it; without one the editors run without windows.
class KMarkWindows {
public:
    virtual ~KMarkWindows();
    // Null when the window cannot be made.
    virtual std::unique_ptr<KMarkWindow> MakeEditor(KMarkEditorView& presenter) = 0;
    virtual std::unique_ptr<KMarkWindow> MakeTable(KMarkTableView& presenter) = 0;
    // The main window's client area on the screen.
    virtual KWindowRect ParentClient() const = 0;
    // The part of the main window's screen that windows may take (without
    // the desktop's panels); empty when unknown.
    virtual KWindowRect ScreenArea() const = 0;

    // The installed tool service's windows, or null.
    static KMarkWindows* OfUiService();
};
