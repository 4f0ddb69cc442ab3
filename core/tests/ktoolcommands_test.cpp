/*
 * Tests KToolCommands, a registry that owns tools by id, keeps one current tool and moves between
 * tools through back and forward links. JournalTool writes each Enter, Exit and deletion into a
 * shared journal, so the tests can assert the exact order of these calls. The fixture's Take hands
 * the journal over and clears it between steps. The tests cover switching, reselecting, unknown
 * ids, explicit links, ownership under Empty and destruction, swapping without notices, the base
 * KTool's answers and mouse input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktoolcommands.h"

namespace {

// Logs "Enter 5001", "Exit 5001" and "Delete 5001" into a shared journal.
class JournalTool : public KTool {
public:
    // The journal is only pointed to, so it must outlive the tool, which logs into it when
    // deleted.
    JournalTool(unsigned id, std::vector<std::string>* journal) : m_id(id), m_journal(journal) {}
    ~JournalTool() override { Log("Delete"); }
    void Enter() override { Log("Enter"); }
    void Exit() override { Log("Exit"); }

private:
    // Forms the action, a space and the id, as in "Exit 5001".
    void Log(const char* what) { m_journal->push_back(what + (" " + std::to_string(m_id))); }

    unsigned m_id;
    std::vector<std::string>* m_journal;
};

using Journal = std::vector<std::string>;

class KToolCommandsTest : public ::testing::Test {
protected:
    // Registers a journal tool under each id.
    void Register(std::initializer_list<unsigned> ids) {
        for (unsigned id : ids) {
            auto tool = std::make_unique<JournalTool>(id, &journal);
            // Keeps the raw pointer before ownership moves into the registry, so tests can compare
            // lookups with the registered object, even for a duplicate id.
            byId.push_back(tool.get());
            tools.AddTool(id, std::move(tool), 0);
        }
    }
    KTool* ToolOf(unsigned id) const {
        const KToolCommand* command = tools.FindTool(id);
        return command != nullptr ? command->GetTool() : nullptr;
    }
    // What happened since the last call.
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    Journal journal;  // outlives the registry, whose tools log their deletion
    KToolCommands tools;
    // Tools in registration order, not keyed by id, so a duplicate id appears twice.
    std::vector<KTool*> byId;
};

TEST_F(KToolCommandsTest, SwitchingExitsBeforeEnteringAndSetsTheBackLink) {
    Register({5001, 5008});
    // SetCurrTool returns 1 on success. The first tool chosen has no previous tool, so its back
    // link stays kNoId.
    EXPECT_EQ(tools.SetCurrTool(5001), 1);
    EXPECT_EQ(Take(), (Journal{"Enter 5001"}));
    EXPECT_EQ(tools.FindTool(5001)->GetBackLink(), KToolCommand::kNoId);

    // Switching exits the old tool before entering the new one, and sets the new tool's back link
    // to the old id.
    EXPECT_EQ(tools.SetCurrTool(5008), 1);
    EXPECT_EQ(Take(), (Journal{"Exit 5001", "Enter 5008"}));
    EXPECT_EQ(tools.GetCurrTool(), ToolOf(5008));
    EXPECT_EQ(tools.FindTool(5008)->GetBackLink(), 5001u);

    // GoBack follows the current tool's back link.
    EXPECT_EQ(tools.GoBack(), 1);
    EXPECT_EQ(Take(), (Journal{"Exit 5008", "Enter 5001"}));
    EXPECT_EQ(tools.GetCurrTool(), ToolOf(5001));
    // Going back changes no link.
    EXPECT_EQ(tools.FindTool(5008)->GetBackLink(), 5001u);
    EXPECT_EQ(tools.FindTool(5001)->GetBackLink(), KToolCommand::kNoId);

    // Never linked forward: nothing happens.
    EXPECT_EQ(tools.GoFoward(), 0);
    EXPECT_EQ(tools.GetCurrTool(), ToolOf(5001));
    EXPECT_TRUE(Take().empty());
}

TEST_F(KToolCommandsTest, ReselectingTheCurrentToolRestartsIt) {
    Register({5018});
    tools.SetCurrTool(5018);
    Take();
    // Selecting the tool that is already current exits and re-enters it, and links it back to
    // itself.
    EXPECT_EQ(tools.SetCurrTool(5018), 1);
    EXPECT_EQ(Take(), (Journal{"Exit 5018", "Enter 5018"}));
    EXPECT_EQ(tools.FindTool(5018)->GetBackLink(), 5018u);
}

TEST_F(KToolCommandsTest, UnknownIdLeavesNoToolCurrent) {
    Register({5001});
    // An unknown id returns 0 and leaves nothing current. If a tool was current, it is exited
    // first, and afterwards neither GoBack nor GoFoward has anything to follow.
    EXPECT_EQ(tools.SetCurrTool(4999), 0);
    EXPECT_EQ(tools.GetCurrTool(), nullptr);
    EXPECT_TRUE(Take().empty());

    tools.SetCurrTool(5001);
    Take();
    EXPECT_EQ(tools.SetCurrTool(4999), 0);
    EXPECT_EQ(Take(), (Journal{"Exit 5001"}));
    EXPECT_EQ(tools.GetCurrTool(), nullptr);
    EXPECT_EQ(tools.GoBack(), 0);
    EXPECT_EQ(tools.GoFoward(), 0);
}

TEST_F(KToolCommandsTest, LinksLeadForwardAndBack) {
    Register({5018, 5052, 5053});
    // Link(a, b) sets a's forward link to b and b's back link to a. A second link to the same
    // target overwrites the back link, so 5018 points back to 5053, the last one linked.
    tools.Link(5052, 5018);
    tools.Link(5053, 5018);
    tools.Link(5052, 4999);  // unknown target: nothing linked
    // An unknown source links nothing either, so 5053's back link stays kNoId.
    tools.Link(4999, 5053);
    EXPECT_EQ(tools.FindTool(5052)->GetForwardLink(), 5018u);
    EXPECT_EQ(tools.FindTool(5053)->GetForwardLink(), 5018u);
    EXPECT_EQ(tools.FindTool(5018)->GetBackLink(), 5053u);
    EXPECT_EQ(tools.FindTool(5053)->GetBackLink(), KToolCommand::kNoId);

    tools.SetCurrTool(5052);
    Take();
    // GoFoward follows 5052's forward link to 5018. GoBack then follows 5018's back link to 5053,
    // not to 5052, where it came from.
    EXPECT_EQ(tools.GoFoward(), 1);
    EXPECT_EQ(Take(), (Journal{"Exit 5052", "Enter 5018"}));
    EXPECT_EQ(tools.GetCurrTool(), ToolOf(5018));
    EXPECT_EQ(tools.GoBack(), 1);
    EXPECT_EQ(tools.GetCurrTool(), ToolOf(5053));
}

TEST_F(KToolCommandsTest, RegistrationOwnershipAndLookup) {
    // A null tool is not registered.
    tools.AddTool(5001, nullptr, 0);
    EXPECT_EQ(tools.FindTool(5001), nullptr);

    Register({5001, 5001, 5002});
    EXPECT_EQ(tools.FindTool(5001)->GetTool(), byId[0]);  // the first of a duplicate id
    // Lookup by tool pointer also finds the entry of the second duplicate.
    EXPECT_EQ(tools.FindTool(byId[1])->GetID(), 5001u);
    EXPECT_EQ(tools.FindTool(static_cast<const KTool*>(nullptr)), nullptr);

    // EnableTool returns 1 and stores the state for a known id, and returns 0 for an unknown one.
    EXPECT_EQ(tools.EnableTool(5002, 1), 1);
    EXPECT_EQ(tools.FindTool(5002)->GetState(), 1u);
    EXPECT_EQ(tools.EnableTool(4999, 1), 0);

    tools.SetCurrTool(5002);
    Take();
    // Empty clears the current tool and deletes every tool in registration order without calling
    // Exit.
    tools.Empty();
    EXPECT_EQ(tools.GetCurrTool(), nullptr);
    EXPECT_EQ(tools.FindTool(5002), nullptr);
    // Every tool deleted once, and the current one not exited.
    EXPECT_EQ(Take(), (Journal{"Delete 5001", "Delete 5001", "Delete 5002"}));
}

TEST(KToolCommands, DestructorDeletesEveryToolOnce) {
    Journal journal;
    {
        KToolCommands tools;
        tools.AddTool(5001, std::make_unique<JournalTool>(5001, &journal), 0);
        tools.AddTool(5002, std::make_unique<JournalTool>(5002, &journal), 0);
        tools.SetCurrTool(5002);
    }
    // Destruction also deletes every tool without exiting the current one.
    EXPECT_EQ(journal, (Journal{"Enter 5002", "Delete 5001", "Delete 5002"}));
}

TEST_F(KToolCommandsTest, SwapHidesTheToolWithoutExitOrEnter) {
    Register({5001});
    tools.SetCurrTool(5001);
    Take();
    // SwapCurrTool returns the previous current tool and installs the given one, with no Exit,
    // Enter or deletion.
    KTool* hidden = tools.SwapCurrTool(nullptr);
    EXPECT_EQ(hidden, ToolOf(5001));
    EXPECT_EQ(tools.GetCurrTool(), nullptr);
    EXPECT_EQ(tools.SwapCurrTool(hidden), nullptr);
    EXPECT_EQ(tools.GetCurrTool(), hidden);
    EXPECT_TRUE(Take().empty());
}

TEST(KToolCommand, EntryDefaults) {
    const KToolCommand empty;
    EXPECT_EQ(empty.GetTool(), nullptr);
    EXPECT_EQ(empty.GetID(), KToolCommand::kNoId);
    // A default entry has state 2, while one built with state 0 reports 0.
    EXPECT_EQ(empty.GetState(), 2u);
    EXPECT_EQ(empty.GetBackLink(), KToolCommand::kNoId);
    EXPECT_EQ(empty.GetForwardLink(), KToolCommand::kNoId);

    const KToolCommand entry(5001, std::make_unique<KTool>(), 0);
    EXPECT_EQ(entry.GetID(), 5001u);
    EXPECT_EQ(entry.GetState(), 0u);
    EXPECT_EQ(entry.GetForwardLink(), KToolCommand::kNoId);
}

TEST(KTool, BaseAnswers) {
    KTool tool;
    // The base tool answers 1 to every action query and command, and 0 to copy, paste and cursor
    // requests.
    EXPECT_EQ(tool.IsUsable(), 1);
    EXPECT_EQ(tool.AddToDocument(), 1);
    EXPECT_EQ(tool.IsIdeal(), 1);
    EXPECT_EQ(tool.Delete(), 1);
    EXPECT_EQ(tool.SelectAll(), 1);
    EXPECT_EQ(tool.SetLType(2), 1);
    EXPECT_EQ(tool.SetLColor(255), 1);
    EXPECT_EQ(tool.SetLCut(1), 1);
    EXPECT_EQ(tool.Command(1, 2, 3), 1);
    EXPECT_EQ(tool.CanCopy(), 0);
    EXPECT_EQ(tool.CanPaste(), 0);
    EXPECT_EQ(tool.OnSetCursor(nullptr, 1, 512), 0);
}

// Keeps where it was clicked, as a drawing tool keeps its first corner.
class ClickTool : public KTool {
public:
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override {
        // Stores the flags, the device point and the world coordinates of each press.
        clicks.push_back({flags, device, world.x, world.y});
    }
    struct Click {
        unsigned flags;
        KDevicePoint device;
        double x;
        double y;
    };
    std::vector<Click> clicks;
};

TEST(KTool, CurrentToolReceivesWorldMillimetres) {
    KToolCommands tools;
    auto owned = std::make_unique<ClickTool>();
    ClickTool* tool = owned.get();
    tools.AddTool(5007, std::move(owned), 0);
    ASSERT_EQ(tools.SetCurrTool(5007), 1);
    // A view hands on the device point and the same place in millimetres.
    tools.GetCurrTool()->OnLButtonDown(1, KDevicePoint{4, 8}, KPoint(10.0, 20.0));
    // ClickTool overrides only OnLButtonDown, so this move goes to the base handler and records
    // nothing.
    tools.GetCurrTool()->OnMouseMove(0, KDevicePoint{5, 8}, KPoint(12.5, 20.0));
    ASSERT_EQ(tool->clicks.size(), 1u);
    EXPECT_EQ(tool->clicks[0].flags, 1u);
    EXPECT_EQ(tool->clicks[0].device, (KDevicePoint{4, 8}));
    EXPECT_DOUBLE_EQ(tool->clicks[0].x, 10.0);
    EXPECT_DOUBLE_EQ(tool->clicks[0].y, 20.0);
}

}  // namespace
