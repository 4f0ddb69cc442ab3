#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktool.h"
#include "core/testing/kviewdriver.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/testing/kscriptedmakerui.h"
#include "marker/view/kmscrollview.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"

// A marker tool's world for tests: a controller of its own with one bed of
// 1500 by 5000 mm (fabric width 1500, length 5000), its undo manager
// counting snapshots, the scripted marker dialogs and a recording prompt, a
// marker view of 1000 by 600 pixels on a headless window at a fixed scale
// (one pixel a millimetre unless set), scrolled to its start, and the
// records of commands to the main window, of "modified" and of cursors.
// Input is given in bed millimetres without the fabric shrinkage, as the
// tools receive it; the harness maps it to the pixel where it shows.
//
//     KMToolHarness h;
//     auto* tool = h.Install(5010, std::make_unique<KToolMOverlap>(h.View()));
//     h.move(100, 100);
//     h.WritePng("marker_overlap.png");
class KMToolHarness {
public:
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 600;
    static constexpr double kFabricWidth = 1500;
    static constexpr double kBedLength = 5000;

    class CountingUndo : public KMUndoManage {
    public:
        using KMUndoManage::KMUndoManage;
        void _AddTail() override {
            ++snapshots;
            KMUndoManage::_AddTail();
        }
        int snapshots = 0;
    };

    // beforeMaker runs before the controller is made (to register a plot
    // server, say).
    explicit KMToolHarness(
        const std::string& area = "vzlay-tools",
        const std::function<void(const std::filesystem::path&)>& beforeMaker = {})
        : m_maker(area, beforeMaker) {
        Maker().GetLayer()->GetSelBed()->GetMaterial().SetMatWidth(kFabricWidth);
        Maker().GetLayer()->GetSelBed()->GetBedInfo().SetLength(kBedLength);
        auto ui = std::make_unique<KScriptedMakerUi>();
        m_ui = ui.get();
        Maker().SetMakerUi(std::move(ui));
        m_undo = std::make_unique<CountingUndo>(Maker());
        Maker().SetUndoManage(m_undo.get());
        KCommand::SetMainWindowSink([this](const KCommand& c) { m_commands.push_back(c.GetCommand()); });
        m_view = std::make_unique<KMScrollView>(Maker());
        m_view->SetModifiedHandler([this] { ++m_modified; });
        m_driver = std::make_unique<KViewDriver>(*m_view, KDeviceSize{kClientWidth, kClientHeight});
        SetScale(1.0);
    }
    ~KMToolHarness() {
        m_driver.reset();
        m_view.reset();
        KCommand::SetMainWindowSink({});
        Maker().SetUndoManage(nullptr);
    }
    KMToolHarness(const KMToolHarness&) = delete;
    KMToolHarness& operator=(const KMToolHarness&) = delete;

    KMaker& Maker() { return *m_maker.maker; }
    KMBed& Bed() { return *Maker().GetLayer()->GetSelBed(); }
    KMScrollView& View() { return *m_view; }
    KViewDriver& Driver() { return *m_driver; }
    KHeadlessViewHost& Host() { return m_driver->Host(); }
    KScriptedMakerUi& Ui() { return *m_ui; }
    KRecordingPrompt& Prompt() { return m_prompt; }
    const std::vector<uint32_t>& Commands() const { return m_commands; }
    int Modified() const { return m_modified; }
    int Snapshots() const { return m_undo->snapshots; }
    CountingUndo& Undo() { return *m_undo; }

    // A fixed scale, scrolled to the view's start.
    void SetScale(double scale) {
        m_view->GetKDC()->SetScale(scale);
        m_view->ScrollToPosition({0, 0});
        m_view->GetKDC();
    }

    // Registers the tool under the id and makes it current; the registry
    // owns it.
    template <class Tool>
    Tool* Install(unsigned id, std::unique_ptr<Tool> tool) {
        Tool* kept = tool.get();
        m_view->GetToolCommands().AddTool(id, std::move(tool), 2);
        m_view->GetToolCommands().SetCurrTool(id);
        return kept;
    }

    // The client pixel where the bed point (mm, shrinkage taken out) shows.
    KDevicePoint ToDevice(double x, double y) {
        KMaker::ShrinkPoint(x, y, 0, 0);
        return m_driver->ToDevice(x, y);
    }
    void click(double x, double y, unsigned flags = 0) {
        press(x, y, flags);
        m_view->OnLButtonUp(flags, ToDevice(x, y));
    }
    void press(double x, double y, unsigned flags = 0) {
        m_view->OnLButtonDown(flags | KViewCore::kFlagLButton, ToDevice(x, y));
    }
    void move(double x, double y, unsigned flags = 0) { m_view->OnMouseMove(flags, ToDevice(x, y)); }
    void rpress(double x, double y, unsigned flags = 0) {
        m_view->OnRButtonDown(flags | KViewCore::kFlagRButton, ToDevice(x, y));
    }
    void rrelease(double x, double y, unsigned flags = 0) {
        m_view->OnRButtonUp(flags, ToDevice(x, y));
    }
    void rclick(double x, double y, unsigned flags = 0) {
        rpress(x, y, flags);
        rrelease(x, y, flags);
    }
    // As a window sends it: down, up, double-click, up.
    void dblclick(double x, double y, unsigned flags = 0) {
        const KDevicePoint p = ToDevice(x, y);
        m_view->OnLButtonDown(flags | KViewCore::kFlagLButton, p);
        m_view->OnLButtonUp(flags, p);
        m_view->OnLButtonDblClk(flags | KViewCore::kFlagLButton, p);
        m_view->OnLButtonUp(flags, p);
    }
    void rdblclick(double x, double y, unsigned flags = 0) {
        const KDevicePoint p = ToDevice(x, y);
        m_view->OnRButtonDown(flags | KViewCore::kFlagRButton, p);
        m_view->OnRButtonUp(flags, p);
        m_view->OnRButtonDblClk(flags | KViewCore::kFlagRButton, p);
        m_view->OnRButtonUp(flags, p);
    }
    void key(unsigned code, unsigned flags = 0) { m_driver->key(code, flags); }
    // Straight to the current tool with the bed point itself, where a
    // pixel's width matters; the device point is the nearest pixel.
    void moveExact(double x, double y, unsigned flags = 0) {
        if (KTool* tool = m_view->GetToolCommands().GetCurrTool()) {
            tool->OnMouseMove(flags, ToDevice(x, y), KPoint(x, y));
        }
    }
    void clickExact(double x, double y, unsigned flags = 0) {
        if (KTool* tool = m_view->GetToolCommands().GetCurrTool()) {
            tool->OnLButtonDown(flags | KViewCore::kFlagLButton, ToDevice(x, y), KPoint(x, y));
            tool->OnLButtonUp(flags, ToDevice(x, y), KPoint(x, y));
        }
    }
    // The repaint a window would make now; false when none was due.
    bool Paint() { return m_driver->Paint(); }

    // The layer as the marker file holds it.
    std::string LayerBytes() {
        KFile file;
        EXPECT_TRUE(Maker().GetLayer()->Save(&file));
        return file.Bytes();
    }
    // The marker file of the layer, read into a fresh layer, is written
    // again byte for byte.
    void ExpectReloadIdentical() {
        const std::string bytes = LayerBytes();
        KMLayer reloaded;
        KFile in(bytes);
        ASSERT_TRUE(reloaded.Load(&in));
        KFile out;
        ASSERT_TRUE(reloaded.Save(&out));
        EXPECT_TRUE(out.Bytes() == bytes) << "the reloaded marker differs";
    }
    // Repaints the view fully and writes the shown image as a PNG file of
    // that name into the tests' output folder.
    void WritePng(const std::string& name) {
        m_view->EraseBkgnd(nullptr);
        const std::string path = (TestOutputDir() / name).string();
        EXPECT_TRUE(m_view->GetShownImage().SavePng(path)) << path;
    }

private:
    KMTestMaker m_maker;
    KRecordingPrompt m_prompt;
    KScriptedMakerUi* m_ui = nullptr;
    std::unique_ptr<CountingUndo> m_undo;
    std::vector<uint32_t> m_commands;
    int m_modified = 0;
    std::unique_ptr<KMScrollView> m_view;
    std::unique_ptr<KViewDriver> m_driver;
};
