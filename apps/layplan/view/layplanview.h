#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "marker/view/kmscrollview.h"

class KMArrange;
class KMAutoMarkSink;
class KMMarkEnding;
class LayplanDoc;
class LayplanViewHost;

// One row of the view's command table: what the command does, whether it
// is enabled (always when null) and its tick (null: not a check item; -1
// from it: leave the item as it is).
struct LayplanCommand {
    std::function<void()> run;
    std::function<bool()> enabled;
    std::function<int()> checked;
};

// The marker-making program's view: the marker view with the ten marker
// tools registered at the first initial update, and the commands the main
// window's menus, toolbars and keys run by id (tools, transforms, grid
// snapping, display switches, the bed list, folding, automatic marking,
// the settings dialogs, imports, plotting and printing).
//
// The view is the process's one (GetView). Without its window host the
// commands that need a toolbar box or a dialog beside the view do nothing.
class LayplanView : public KMScrollView {
public:
    // Tools.
    static constexpr unsigned kToolHandMark = 5004;
    static constexpr unsigned kToolSwitch = 5005;
    static constexpr unsigned kToolCut = 5006;
    static constexpr unsigned kToolSiLiu = 5007;
    static constexpr unsigned kToolText = 5008;
    static constexpr unsigned kToolTaoPai = 5009;
    static constexpr unsigned kToolOverlap = 5010;
    static constexpr unsigned kToolMeasure = 5011;
    static constexpr unsigned kToolZoom = 32830;
    static constexpr unsigned kToolSplitMeasure = 32910;
    // Commands.
    static constexpr unsigned kCmdSelectAll = 32832;
    static constexpr unsigned kCmdDelete = 32840;
    static constexpr unsigned kCmdClearMark = 32838;
    static constexpr unsigned kCmdMiniature = 32831;
    static constexpr unsigned kCmdShowPages = 32887;
    static constexpr unsigned kCmdAlphaDraw = 32889;
    static constexpr unsigned kCmdFillColor = 5012;
    static constexpr unsigned kCmdFillRevColor = 32908;
    static constexpr unsigned kCmdBedSetting = 5002;
    static constexpr unsigned kCmdPieceSetting = 5003;
    static constexpr unsigned kCmdSystemSetting = 32829;
    static constexpr unsigned kCmdStripe = 32888;
    static constexpr unsigned kCmdStripeFree = 32890;
    static constexpr unsigned kCmdNearestGridLine = 32915;
    static constexpr unsigned kCmdMarkMode = 32904;
    static constexpr unsigned kCmdSampleMode = 32905;
    static constexpr unsigned kCmdFirstTransform = 4200;
    static constexpr unsigned kCmdLastTransform = 4220;
    static constexpr unsigned kCmdFirstGrid = 4230;
    static constexpr unsigned kCmdLastGrid = 4240;
    static constexpr unsigned kCmdGridVisible = 4235;
    static constexpr unsigned kCmdFold = 32900;
    static constexpr unsigned kCmdFoldUpDown = 32901;
    static constexpr unsigned kCmdFoldLeftRight = 32902;
    static constexpr unsigned kCmdAutoMark = 32852;
    static constexpr unsigned kCmdStopMark = 32853;
    static constexpr unsigned kModeCombo = 5013;
    static constexpr unsigned kBedCombo = 5016;
    static constexpr unsigned kCmdFillBeds = 32899;
    static constexpr unsigned kStepCombo = 32882;
    static constexpr unsigned kAngleCombo = 32912;
    static constexpr unsigned kCmdImportDxf = 32906;
    static constexpr unsigned kCmdBackBed = 32909;
    static constexpr unsigned kCmdUnitConvert = 32884;
    static constexpr unsigned kCmdPrint = 57607;
    static constexpr unsigned kCmdPrintDirect = 57608;
    static constexpr unsigned kCmdPrintPreview = 57609;
    static constexpr unsigned kCmdSavePlt = 32845;
    static constexpr unsigned kCmdPlotterSetup = 32847;
    static constexpr unsigned kCmdPlot = 5014;
    // Commands 5001 and 32907 of the document, refused during a run.
    static constexpr unsigned kCmdExportSmallMarker = 5015;
    static constexpr unsigned kCmdExportBmp = 32911;
    static constexpr unsigned kCmdImport = 5001;
    static constexpr unsigned kCmdUpdate = 32907;

    static constexpr const char* kAddBed = "    增加新床...";
    static constexpr const char* kDeleteBed = "    删除当前床...";
    static constexpr const char* kNoPrinter = "没有正确安装打印机,请重新安装!";
    static constexpr const char* kOnlyOneBed = "当前只有一床,不能被删除!";
    static constexpr const char* kNoPicture = "没有排料图可以输出!";
    static constexpr const char* kWriteFailed = "磁盘空间不足或文件路径错误!";
    static constexpr const char* kNoExportProgram = "未安装EXCEL输出服务或安装失败!";
    static constexpr const char* kBmpFilter = "图像文件(*.BMP)|*.BMP||";
    static constexpr const char* kExcelInfoFile = "~$bexcel1.dat";
    static constexpr const char* kExcelPolylineFile = "~$bexcel2.dat";
    static constexpr const char* kPltFilter = "PLT文件(*.PLT)|*.PLT|All Files (*.*)|*.*||";

    // The controller and the document are not owned and outlive the view.
    LayplanView(KMaker& maker, LayplanDoc& document);
    ~LayplanView() override;

    // The process's view, null when there is none.
    static LayplanView* GetView();

    // The window around the view; not owned, null uninstalls.
    void SetViewHost(LayplanViewHost* host) { m_viewHost = host; }
    // Where an automatic run's placements go (the window's sink); not
    // owned. Without one no run starts.
    void SetPlacementSink(KMAutoMarkSink* sink) { m_sink = sink; }

    // The marker view's update, then the tools once, then the pane.
    void OnInitialUpdate() override;

    const std::map<unsigned, LayplanCommand>& GetCommands() const { return m_commands; }
    // Runs the command when the table has it and it is enabled.
    bool OnCommand(unsigned id);
    bool IsCommandEnabled(unsigned id) const;
    // The tick of a check item, -1 when it is none or left untouched.
    int GetCommandCheck(unsigned id) const;

    // The information pane refreshed.
    void UpdateMarkInfo();
    // 32899: the bed list refilled from the layer.
    void OnUpdateBedList();
    // 5016: the bed list's selection taken.
    void OnSelectBed();
    // What the document calls to refresh the view: refill and repaint.
    void Refresh();
    // Printing: the printer pages the selected bed needs on pages of that
    // size (0 and the message when plotting is not usable), and one page
    // drawn on a device-context handle in 0.1 mm units.
    int BeginPrinting(long widthMm, long heightMm);
    bool PrintPage(long hdc, long widthMm, long heightMm);

private:
    void BuildCommands();
    void AddTool(unsigned id);
    void Add(unsigned id, std::function<void()> run, std::function<bool()> enabled = {},
             std::function<int()> checked = {});
    void Invalidate();
    void MarkModified();
    void TellPane(unsigned command);
    void TakeSnapshot();
    bool IsPlaying() const;

    void OnDelete();
    void OnClearMark();
    void OnMiniature();
    void OnTransform(unsigned id);
    bool StepAmount(int32_t& value);
    bool AngleAmount(unsigned id, int32_t& value);
    void OnGrid(unsigned id);
    int GridCheck(unsigned id) const;
    void LeaveCurrentBed();
    // The one piece folding applies to, with its group; null when none.
    KMMarkEnding* FoldTarget(KMArrange** group) const;
    void OnFold(bool leftRight);
    void OnAutoMarkStart();
    void OnSavePlt();
    void OnPlot();
    // The plotting server is usable; otherwise false with the message.
    bool PlottingUsable() const;
    bool HasBedPicture(const char* emptyMessage) const;
    // The exports' common start: the scale chosen for the selected bed's
    // marker; false when there is none or the dialog was cancelled.
    bool ExportScale(bool smallMarker, double& scale);
    void OnExportSmallMarker();
    void OnExportBmp();

    LayplanDoc& m_document;
    LayplanViewHost* m_viewHost = nullptr;
    KMAutoMarkSink* m_sink = nullptr;
    std::map<unsigned, LayplanCommand> m_commands;
    // The miniature command alternates between fitting across and down.
    bool m_miniatureDown = false;
};
