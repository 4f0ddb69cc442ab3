/*
 * Tests IToolCommands, the registry that owns tools by id and switches the current one, and the
 * static registrations of KBaseDoc and KBaseMessage. LoggingTool writes Enter, Exit and
 * destruction into a shared log, so each case can check the order of those calls. The log includes
 * the calls made when the registry itself is destroyed at the end of its block.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "digitizer/testing/kfakedigitview.h"
#include "digitizer/testing/ktracefolder.h"
#include "digitizer/tools/itoolcommands.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"

namespace {

// A tool that writes +name on Enter, -name on Exit and ~name when deleted.
class LoggingTool : public ITool {
public:
    LoggingTool(char name, std::string& log) : m_name(name), m_log(log) {}
    ~LoggingTool() override { m_log += std::string("~") + m_name; }
    void Enter() override { m_log += std::string("+") + m_name; }
    void Exit() override { m_log += std::string("-") + m_name; }

private:
    char m_name;
    // A reference to the case's log, which outlives the registry, so the destruction entries are
    // still recorded.
    std::string& m_log;
};

// a: add tool (null when name is 0), s: SetCurrTool, n: EnableTool, e: Empty.
struct Step {
    char op;
    unsigned id;
    char name;
    // Expected return value for 's' and 'n' steps; 'a' and 'e' ignore it.
    int result;
};
struct Case {
    const char* what;
    std::vector<Step> steps;
    char current;           // name of the current tool after the steps, 0 for none
    const char* log;        // including the registry's destruction
};

}  // namespace

TEST(IToolCommands, SwitchesFindsAndOwnsTools) {
    const Case cases[] = {
        {"unknown id after a known one", {{'a', 1, 'A', 0}, {'s', 1, 0, 1}, {'s', 9, 0, 0}}, 0,
         "+A-A~A"},
        {"the current id again", {{'a', 1, 'A', 0}, {'s', 1, 0, 1}, {'s', 1, 0, 1}}, 'A',
         "+A-A+A~A"},
        {"two tools under one id", {{'a', 1, 'A', 0}, {'a', 1, 'B', 0}, {'s', 1, 0, 1}}, 'A',
         "+A~A~B"},
        {"switching", {{'a', 1, 'A', 0}, {'a', 2, 'B', 0}, {'s', 1, 0, 1}, {'s', 2, 0, 1}}, 'B',
         "+A-A+B~A~B"},
        {"Empty without Exit", {{'a', 1, 'A', 0}, {'s', 1, 0, 1}, {'e', 0, 0, 0}}, 0, "+A~A"},
        {"a null tool is ignored", {{'a', 1, 0, 0}, {'s', 1, 0, 0}}, 0, ""},
        {"state words", {{'a', 1, 'A', 0}, {'n', 1, 0, 1}, {'n', 2, 0, 0}}, 0, "~A"},
    };
    // An unknown id exits the current tool and leaves none current. Selecting the current id again
    // exits and re-enters it, and a second tool under one id is kept but never found by id. Empty
    // destroys tools without calling Exit, and at the end tools are destroyed in the order they
    // were added.
    for (const Case& c : cases) {
        std::string log;
        char current = 0;
        {
            IToolCommands commands;
            // Raw pointers to tools the registry owns, read only while the registry lives.
            std::vector<std::pair<char, ITool*>> tools;
            for (const Step& step : c.steps) {
                switch (step.op) {
                case 'a': {
                    std::unique_ptr<ITool> tool;
                    if (step.name) tool = std::make_unique<LoggingTool>(step.name, log);
                    if (tool) tools.emplace_back(step.name, tool.get());
                    commands.AddTool(step.id, std::move(tool), 0);
                    break;
                }
                case 's': EXPECT_EQ(commands.SetCurrTool(step.id), step.result) << c.what; break;
                case 'n': EXPECT_EQ(commands.EnableTool(step.id, 7), step.result) << c.what; break;
                case 'e': commands.Empty(); break;
                }
            }
            for (const auto& [name, tool] : tools) {
                // The current tool is named by comparing pointers before the registry, and its
                // tools, are destroyed.
                if (tool == commands.GetCurrTool()) current = name;
            }
            // Skipped when nothing was added or the registry was just emptied, since FindTool(1u)
            // would then find nothing.
            if (!tools.empty() && c.steps.back().op != 'e') {
                // Lookups reach the first entry of an id, and find the entry of a tool.
                EXPECT_EQ(commands.FindTool(1u)->GetTool(), tools.front().second) << c.what;
                EXPECT_EQ(commands.FindTool(tools.front().second), commands.FindTool(1u)) << c.what;
                // State words start at 0, and EnableTool(1, 7) sets 7 on the entry of id 1.
                EXPECT_EQ(commands.FindTool(1u)->GetState(), c.steps.back().op == 'n' ? 7u : 0u);
            }
            EXPECT_EQ(commands.FindTool(99u), nullptr);
        }
        EXPECT_EQ(current, c.current) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
    }
    // A default entry has id -1 as unsigned, the largest value, state 2 and no tool.
    const IToolCommand empty;
    EXPECT_EQ(empty.GetID(), static_cast<unsigned>(-1));
    EXPECT_EQ(empty.GetState(), 2u);
    EXPECT_EQ(empty.GetTool(), nullptr);
}

// Before any KBaseDoc or view exists, each static answers null or zero, and Refresh and
// SendMessage reach nothing. A KBaseDoc and a KFakeDigitView register themselves while they live.
TEST(KBaseDoc, StaticsAnswerOnlyForTheRegisteredInstances) {
    EXPECT_EQ(KBaseDoc::GetBaseDoc(), nullptr);
    EXPECT_EQ(KBaseDoc::GetDOrgion().x, 0);
    EXPECT_EQ(KBaseDoc::GetDOrgion().y, 0);
    EXPECT_EQ(KBaseDoc::GetDLayer(), nullptr);
    EXPECT_EQ(KBaseDoc::GetDigitManager(), nullptr);
    EXPECT_EQ(KBaseMessage::GetWnd(), nullptr);
    EXPECT_EQ(KBaseMessage::GetKDC(nullptr), nullptr);
    EXPECT_EQ(KBaseMessage::SetIconCursor(139), 0u);
    KBaseMessage::Refresh(1);  // nothing to reach
    KBaseMessage::SendMessage(4, 0, 0);

    KTraceFolder folder("basedoc");
    {
        KBaseDoc doc;
        KFakeDigitView view;
        EXPECT_EQ(KBaseDoc::GetBaseDoc(), &doc);
        // A registered document puts the origin at (10,10).
        EXPECT_EQ(KBaseDoc::GetDOrgion().x, 10.0);
        EXPECT_EQ(KBaseDoc::GetDOrgion().y, 10.0);
        EXPECT_EQ(KBaseDoc::GetDLayer(), doc._GetDLayer());
        EXPECT_NE(KBaseDoc::GetDigitManager(), nullptr);
        EXPECT_EQ(KBaseMessage::GetWnd(), &view);
        EXPECT_EQ(KBaseMessage::GetKDC(nullptr), &view.GetDC());
        KBaseMessage::Refresh(1);
        KBaseMessage::SendMessage(4, 0, 0);
        EXPECT_EQ(view.refreshes, std::vector<int>{1});
        EXPECT_EQ(view.messages.size(), 1u);
        {
            // A second instance takes over; its end leaves nothing registered.
            KBaseDoc other;
            EXPECT_EQ(KBaseDoc::GetBaseDoc(), &other);
        }
        // Ending the later instance clears the registration instead of restoring the earlier
        // document.
        EXPECT_EQ(KBaseDoc::GetBaseDoc(), nullptr);
    }
    // The view's end clears the registered message target too.
    EXPECT_EQ(KBaseMessage::GetVMessage(), nullptr);
}
