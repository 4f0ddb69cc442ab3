#pragma once

#include <functional>
#include <string>

class DraftorDoc;
class KOutputLayout;

// The view's output commands on the document's piece layout: plotter setup,
// plot, PLT file, the layout dialog and the printing steps. Each needs the
// plotting server's queue and says so when it is missing.
class DraftorOutputCommands {
public:
    static constexpr unsigned kCmdPlotSetup = 32916;
    static constexpr unsigned kCmdPlot = 32917;
    static constexpr unsigned kCmdWritePLT = 32918;
    static constexpr unsigned kCmdOutputDialog = 32919;
    static constexpr unsigned kCmdPrintSetup = 57606;
    static constexpr unsigned kCmdPrint = 57607;
    static constexpr unsigned kCmdPrintDirect = 57608;
    static constexpr unsigned kCmdPrintPreview = 57609;

    static constexpr const char* kNoPlotter = "没有正确安装绘图机,请重新安装!";
    static constexpr const char* kSameNames = "包含同名裁片,请重新命名!";
    static constexpr const char* kPltFilter = "绘图文件(*.PLT)|*.PLT|所有文件(*.*)|*.*||";
    static constexpr const char* kPltExtension = "PLT";
    static constexpr const char* kWriteFailed = "磁盘空间不足或文件路径错误!";

    // Opens the layout dialog on the layout, modally.
    using DialogRunner = std::function<void(KOutputLayout& layout)>;

    explicit DraftorOutputCommands(DraftorDoc& document) : m_document(document) {}

    void SetDialogRunner(DialogRunner runner) { m_dialog = std::move(runner); }

    // True when the plot queue is there; else the message is shown.
    bool CheckPlotter();
    // 32916.
    void OnPlotSetup();
    // 32917: the plot under the wait cursor, the missing plotter's message
    // before it.
    void OnPlot();
    // 32918: a PLT file chosen in the setting's PLT folder; an existing file
    // is replaced without asking.
    void OnWritePLT();
    // The same for any layout (the layout dialog's 32914 too).
    static void WritePLTAsked(KOutputLayout& layout);
    // 32919: refused while two visible pieces share a name.
    void OnOutputDialog();
    // Whether two visible pieces of the top layer share a name.
    static bool HasSameNames();

    // Printing: the number of printer pages of that size in mm, 0 (with the
    // message) without a queue.
    int BeginPrinting(long pageWidth, long pageHeight);
    // Draws the layout's printer pages on the registered painter of hdc.
    void PrintPage(long hdc, long pageWidth, long pageHeight);

private:
    KOutputLayout& Layout();

    DraftorDoc& m_document;
    DialogRunner m_dialog;
};
