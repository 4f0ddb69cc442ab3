#pragma once

#include <memory>

#include "frame/document/kdocument.h"
#include "frame/testing/kcommandrecorder.h"
#include "frame/testing/kcountingundomanage.h"
#include "frame/testing/kheadlessviewhost.h"
#include "frame/testing/kscripteduiservice.h"
#include "frame/view/kscrollview.h"

class KFrame;
class KLayer;
class KLine;
class KPoint;
class KTool;

// A tool's world for tests: a new document (its default layer), a view core
// of 1000 by 600 pixels on a headless window at a fixed scale of one pixel a
// millimetre, with the design program's scroll sizes and start position, and
// the recorders of commands, user requests and undo snapshots. Input is given
// in world millimetres and reaches the view as the window would send it.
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
    KHeadlessViewHost& Host() { return *m_host; }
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

    // The client pixel of a world point at the view's present scale and
    // scroll position.
    KDevicePoint ToDevice(double x, double y);

    void click(double x, double y, unsigned flags = 0);
    void move(double x, double y, unsigned flags = 0);
    void rclick(double x, double y, unsigned flags = 0);
    // As a window sends it: down, up, double-click, up.
    void dblclick(double x, double y, unsigned flags = 0);
    // Key down, the character for a character key, key up.
    void key(unsigned code, unsigned flags = 0);

    // The repaint a window would make now; false when none was due.
    bool Paint() { return m_host->Paint(); }

private:
    KCommandRecorder m_commands;
    KScriptedUiService m_ui;
    KCountingUndoManage m_undo;
    std::unique_ptr<KDocument> m_document;
    std::unique_ptr<KScrollView> m_view;
    std::unique_ptr<KHeadlessViewHost> m_host;
};
