#pragma once

#include <functional>
#include <optional>
#include <span>

#include "frame/view/kscrollview.h"
#include "apps/draftor/view/draftortooltable.h"
#include "frame/command/kcommandenum.h"

class DraftorBarControls;
class KCommand;

// A command the view handles besides its tools: id, text and whether its
// button shows a checked state.
struct DraftorViewCommand {
    unsigned id;
    const char* text;
    bool checkable;
};

struct DraftorCommandState {
    bool enabled = true;
    bool checked = false;
};

// The one design view: at its first initial update it builds and registers
// every tool of its table once, links them and makes the select tool
// current; later updates keep the tools. The command range 5000 to 5200 and
// the grading commands 5301 and 32952 make a tool current.
class DraftorView : public KScrollView {
public:
    static constexpr unsigned kFirstToolCommand = 5000;
    static constexpr unsigned kLastToolCommand = 5200;
    static constexpr unsigned kStartTool = 5018;
    static constexpr unsigned kGradeViewer = 5301;
    static constexpr unsigned kGradeModify = 32952;
    static constexpr unsigned kGradePoint = 5302;
    static constexpr unsigned kGradeLine = 5303;
    // Commands of the view.
    static constexpr unsigned kCmdCopy = 57634;
    static constexpr unsigned kCmdPaste = 57637;
    static constexpr unsigned kCmdGradeType = 5304;
    static constexpr unsigned kCmdGrade = 5305;
    static constexpr unsigned kCmdRefreshData = 5309;
    static constexpr unsigned kCmdLineType = 32882;
    static constexpr unsigned kCmdLineColor = 32883;
    static constexpr unsigned kCmdFontName = 32884;
    static constexpr unsigned kCmdFontSize = 32885;
    static constexpr unsigned kCmdTextColor = 32886;
    static constexpr unsigned kCmdDeleteSeam = 32901;
    static constexpr unsigned kCmdDeleteAllSeams = 32902;
    static constexpr unsigned kCmdSeamAll = 32903;
    static constexpr unsigned kCmdGradeAll = 32904;
    static constexpr unsigned kCmdSymbolType = 32929;
    static constexpr unsigned kCmdSymbolSize = 32930;
    static constexpr unsigned kCmdDrawMode = 32938;
    static constexpr unsigned kCmdCutType = 32946;
    static constexpr unsigned kCmdMultiSize = 32960;
    static constexpr unsigned kCmdSelectMode = 32962;
    static constexpr unsigned kCmdShowCleanSeam = 32966;
    static constexpr unsigned kCmdSeamCurrent = 32967;
    static constexpr unsigned kCmdAutoArrange = 32972;
    static constexpr unsigned kCmdFillByGroup = 32983;
    static constexpr unsigned kCmdTimelyMark = 32986;
    // The tool command that asks a tool to refresh from the document.
    static constexpr unsigned kToolRefresh = 13;
    static constexpr int kScrollTotal = 16383;
    static constexpr KDevicePoint kStartPosition{8191, 6553};

    // The rows are the program's table unless a test gives its own; they
    // must outlive the view.
    explicit DraftorView(std::span<const DraftorToolRow> rows = DraftorToolTable::Rows());
    ~DraftorView() override;

    void OnInitialUpdate() override;

    // Whether the command makes a tool current here.
    static bool IsToolCommand(unsigned id);
    // 5000 to 5200, 5301 and 32952. True when a tool became current.
    bool OnToolCommand(unsigned id);
    // The button of the command is checked exactly when it is the current
    // tool's.
    bool IsToolChecked(unsigned id) const;

    // The view's own commands, in table order.
    static std::span<const DraftorViewCommand> Commands();
    static bool IsViewCommand(unsigned id);
    // Runs a command of the table; false for any other id.
    bool OnCommand(unsigned id);
    DraftorCommandState GetCommandState(unsigned id);

    // Neither owned; null leaves the combo commands doing nothing and the
    // panes without word.
    void SetBarControls(DraftorBarControls* controls) { m_controls = controls; }
    void SetPaneSink(std::function<void(const KCommand&)> sink) { m_paneSink = std::move(sink); }
    // For the panes: the current tool refreshes from the document.
    void RefreshToolFromDocument();
    // For the main frame: the current tool hears the notices after which
    // pieces it holds may be gone (new document, layer replaced, objects
    // deleted) or new ones present (pieces added), as its Command.
    void PassNoticeToTool(KCommandEnum notice);

private:
    void BuildTools();
    void Repaint();
    unsigned CurrentToolId();
    void MakeCurrent(unsigned id);
    void FocusView();
    // What the first control of the id shows; nothing without controls.
    std::optional<int> ComboIndex(unsigned id) const;
    std::optional<KColorRef> ButtonColor(unsigned id) const;

    void OnGrade();
    void OnGradeType();
    void OnRefreshData();
    void OnLineType();
    void OnCutType();
    void OnLineColor();
    void OnTextColor();
    void OnFontName();
    void OnFontSize();
    void OnSymbolType();
    void OnSymbolSize();
    void OnSeamCommand(unsigned id);
    void OnGradeAll();

    std::span<const DraftorToolRow> m_rows;
    DraftorBarControls* m_controls = nullptr;
    std::function<void(const KCommand&)> m_paneSink;
};
