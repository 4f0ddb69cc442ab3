/*
 * Checks the Draftor tool table and how a DraftorView turns a table of tool rows into tool
 * commands. The first test pins down the real table: its size, a few rows by position, the forward
 * link each row carries, and ids that are left out. The other tests build a view from a small
 * local table of probe tools. The factory for those tools counts each one it makes. From that
 * table they check what the first and a later OnInitialUpdate build, and which ids OnToolCommand
 * accepts and then reports as checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/tools/ktoolcommand.h"
#include "frame/testing/kcommandrecorder.h"
#include "frame/testing/kprobetool.h"
#include "apps/draftor/view/draftorview.h"

// The expected forward link of each row is worked out from its id. The six ids in forwardToSelect
// forward to 5018, 5021 forwards to 5007, 5301 forwards to 32952, and every other row forwards to
// 0. The id is streamed into each failure so that a bad row can be found.
TEST(DraftorToolRows, SeventyTwoRowsInRegistrationOrder) {
    const auto& rows = DraftorToolTable::Rows();
    ASSERT_EQ(rows.size(), 72u);
    EXPECT_EQ(rows.front().id, 5020u);
    EXPECT_STREQ(rows.front().className, "KToolFrameMove");
    EXPECT_EQ(rows[15].id, 5005u);
    EXPECT_STREQ(rows[15].className, "KToolFrameMove");
    EXPECT_EQ(rows[20].id, 5018u);
    EXPECT_STREQ(rows[20].text, "选择");
    EXPECT_EQ(rows.back().id, 32900u);
    const unsigned forwardToSelect[] = {5052, 5053, 5054, 5055, 5056, 32900};
    for (const DraftorToolRow& row : rows) {
        const bool toSelect = std::find(std::begin(forwardToSelect), std::end(forwardToSelect),
                                        row.id) != std::end(forwardToSelect);
        const unsigned expected = toSelect ? 5018u : row.id == 5021 ? 5007u
                                                    : row.id == 5301 ? 32952u : 0u;
        EXPECT_EQ(row.forward, expected) << row.id;
    }
    // Ids that only have a command text are not registered.
    for (const unsigned textOnly : {5006u, 5118u, 5135u, 5136u}) {
        EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                                 [&](const DraftorToolRow& r) { return r.id == textOnly; }));
    }
}

namespace {
// Counts the tools MakeProbe has made. It lives at namespace scope, so a test that checks it
// resets it before building its view.
int g_made = 0;
std::unique_ptr<KTool> MakeProbe(KDocument*, KScrollView*) {
    ++g_made;
    return std::make_unique<KProbeTool>();
}
// Of these six rows only 5302 has no factory, so five tools are made and 5302 gets no tool
// command. 5054 and 5301 carry the forward links the test checks.
const DraftorToolRow kRows[] = {
    {5020, "视图移动", "KProbeTool", 0, MakeProbe},
    {5018, "选择", "KProbeTool", 0, MakeProbe},
    {5054, "平移变换", "KProbeTool", 5018, MakeProbe},
    {5301, "放码观察器", "KProbeTool", 32952, MakeProbe},
    {5302, "点放码", "KProbeTool", 0, nullptr},
    {32952, "放码修改", "KProbeTool", 0, MakeProbe},
};
}  // namespace

TEST(DraftorViewTools, FirstUpdateBuildsLinksAndStartsTheSelectTool) {
    KCommandRecorder commands;
    g_made = 0;
    DraftorView view(kRows);
    view.OnInitialUpdate();
    KToolCommands& tools = view.GetToolCommands();
    EXPECT_EQ(g_made, 5);
    EXPECT_EQ(tools.FindTool(5302u), nullptr);
    EXPECT_EQ(tools.GetCurrTool(), tools.FindTool(5018u)->GetTool());
    EXPECT_EQ(tools.FindTool(5054u)->GetForwardLink(), 5018u);
    EXPECT_EQ(tools.FindTool(5301u)->GetForwardLink(), 32952u);
    EXPECT_EQ(view.GetTotalSize(), (KDeviceSize{16383, 16383}));
    EXPECT_EQ(commands.Commands(), std::vector<KCommandEnum>{KCommandEnum::DocumentReset});
    EXPECT_TRUE(view.IsToolChecked(5018));
    EXPECT_FALSE(view.IsToolChecked(5020));

    // A later update keeps the tools and the current one, which only ends.
    auto* select = static_cast<KProbeTool*>(tools.GetCurrTool());
    select->events.clear();
    view.OnInitialUpdate();
    EXPECT_EQ(g_made, 5);
    EXPECT_EQ(tools.GetCurrTool(), select);
    EXPECT_EQ(select->Of("exit").size(), 1u);
    EXPECT_TRUE(select->Of("enter").empty());
}

TEST(DraftorViewTools, CommandsMakeToolsCurrent) {
    DraftorView view(kRows);
    view.OnInitialUpdate();
    KToolCommands& tools = view.GetToolCommands();
    EXPECT_TRUE(view.OnToolCommand(5020));
    EXPECT_TRUE(view.IsToolChecked(5020));
    EXPECT_FALSE(view.OnToolCommand(5302));   // registered nowhere
    EXPECT_FALSE(view.OnToolCommand(32900));  // outside the tool commands
    EXPECT_TRUE(view.OnToolCommand(5301));
    auto* viewer = static_cast<KProbeTool*>(tools.GetCurrTool());
    EXPECT_EQ(viewer, tools.FindTool(5301u)->GetTool());
    EXPECT_TRUE(view.OnToolCommand(32952));
    EXPECT_TRUE(view.IsToolChecked(32952));
}
