#pragma once

#include <memory>
#include <string>

#include "core/testing/kheadlessviewhost.h"
#include "core/testing/kviewdriver.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcommandrecorder.h"
#include "frame/testing/kcountingundomanage.h"
#include "frame/testing/kscripteduiservice.h"
#include "frame/view/kscrollview.h"

class KFrame;
class KLayer;
class KLine;
class KPoint;
class KTool;

// A tool's world for tests: a new document (its default layer), a design
// view of 1000 by 600 pixels on a headless window at a fixed scale of one
// pixel a millimetre, with the design program's scroll sizes and start
// position, and the recorders of commands, user requests and undo snapshots.
// Input is given in world millimetres through a KViewDriver and reaches the
// view as the window would send it.
//
//     KToolHarness harness;
//     KToolLayer layer = KToolLayer::Build(harness.Layer());
//     harness.ScrollToOrigin();
//     auto* tool = harness.Install(5001, std::make_unique<MyTool>(&harness.Document(),
//                                                                 &harness.View()));
//     harness.click(10, 10);
//     harness.click(60, 10);
//     harness.ExpectReloadIdentical();
//     harness.WritePng("my_tool.png");
class KToolHarness {
public:
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 600;
    static constexpr double kScale = 1.0;
    static constexpr int kScrollTotal = 16383;
    static constexpr KDevicePoint kStartPosition{8191, 6553};

    KToolHarness();
    ~KToolHarness();
    KToolHarness(const KToolHarness&) = delete;
    KToolHarness& operator=(const KToolHarness&) = delete;

    KDocument& Document() { return *m_document; }
    KLayer& Layer();
    // The layer's selected frame.
    KFrame& Frame();
    KScrollView& View() { return *m_view; }
    KViewDriver& Driver() { return *m_driver; }
    KHeadlessViewHost& Host() { return m_driver->Host(); }
    KCommandRecorder& Commands() { return m_commands; }
    KScriptedUiService& Ui() { return m_ui; }
    KCountingUndoManage& Undo() { return m_undo; }

    // Registers the tool under the id and makes it current; the registry
    // owns it.
    template <class Tool>
    Tool* Install(unsigned id, std::unique_ptr<Tool> tool) {
        Tool* kept = tool.get();
        m_view->GetToolCommands().AddTool(id, std::move(tool), 2);
        m_view->GetToolCommands().SetCurrTool(id);
        return kept;
    }

    // Objects of the fixture, added to the current frame (the data frame
    // owns them).
    KPoint* AddPoint(double x, double y);
    KLine* AddLine(double x1, double y1, double x2, double y2);

    // Scrolls to the world origin, which becomes the client's top-left pixel:
    // KToolLayer's drawing then fills the window.
    void ScrollToOrigin() { m_view->ScrollToPosition({0, 0}); }
    // The client pixel of a world point at the view's present scale and
    // scroll position.
    KDevicePoint ToDevice(double x, double y) { return m_driver->ToDevice(x, y); }

    void click(double x, double y, unsigned flags = 0) { m_driver->click(x, y, flags); }
    void move(double x, double y, unsigned flags = 0) { m_driver->move(x, y, flags); }
    void rclick(double x, double y, unsigned flags = 0) { m_driver->rclick(x, y, flags); }
    // As a window sends it: down, up, double-click, up.
    void dblclick(double x, double y, unsigned flags = 0) { m_driver->dblclick(x, y, flags); }
    // Key down, the character for a character key, key up.
    void key(unsigned code, unsigned flags = 0) { m_driver->key(code, flags); }

    // The repaint a window would make now; false when none was due.
    bool Paint() { return m_driver->Paint(); }

    // The document's layer as the pattern file holds it.
    std::string LayerBytes();
    // Saves the layer, loads the bytes into a fresh layer, recomputes it and
    // expects the same bytes again; the document keeps its own layer. Loads
    // with the installed factory, or the core's own when none is installed.
    void ExpectReloadIdentical();
    // Repaints the view fully and writes the shown image as a PNG file of
    // that name into the tests' output folder.
    void WritePng(const std::string& name);

private:
    KCommandRecorder m_commands;
    KScriptedUiService m_ui;
    KCountingUndoManage m_undo;
    std::unique_ptr<KDocument> m_document;
    std::unique_ptr<KScrollView> m_view;
    std::unique_ptr<KViewDriver> m_driver;
};
