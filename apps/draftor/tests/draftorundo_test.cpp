/*
 * Tests undo snapshots and autosave for the Draftor document, on top of DraftorTestWorld's
 * process, document and fake main window. Snapshots are taken with KUndoManage::AddTail, and undo
 * and redo go through the document's edit commands; they are checked by layer identity, recorded
 * commands and tool events. Autosave names come from a fixed local time or from the saved file's
 * name, and the files land in the program folder's "savefile". An allocation sweep checks that
 * running out of memory during autosave leaves the last file, the layer and the status text whole.
 */
#include <ctime>

#include "apps/draftor/document/draftorautosavename.h"
#include "frame/testing/kprobetool.h"
#include "frame/view/kscrollview.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/ui/kcommandguard.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/undo/draftorundomanage.h"
#include "apps/draftor/view/draftorview.h"

namespace {
// Only month, day, hour and minute are set, and the rest stays zero; tm_mon counts from zero, so
// At(3, 1, 9, 5) gives tm_mon 2 and the name "save03010905.kpd".
std::tm At(int month, int day, int hour, int minute) {
    std::tm time{};
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}
}  // namespace

class DraftorUndo : public DraftorTestWorld {
protected:
    DraftorUndoManage& Undo() { return m_process->GetUndoManage(); }
    // Names the document's layer, then takes a snapshot.
    void Snapshot(int number) {
        // The layer's name tags each snapshot, so UndoNames can tell which ones survived and in
        // what order.
        m_doc->GetLayer()->SetName(std::to_string(number));
        KUndoManage::AddTail();
    }
    std::vector<std::string> UndoNames() {
        std::vector<std::string> names;
        // Index 0 is the oldest kept snapshot, as the expected list in the first test shows.
        for (int i = 0; i < Undo().GetUndoCount(); ++i) {
            names.push_back(Undo().GetAtUndo(i)->GetName());
        }
        return names;
    }
};

// Sixteen adds leave only 7 to 16, the newest ten; five more adds grow the list to fifteen without
// trimming.
TEST_F(DraftorUndo, SixteenSnapshotsKeepTheNewestTenAndGrowAgainToFifteen) {
    for (int i = 1; i <= 16; ++i) {
        Snapshot(i);
    }
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13", "14",
                                                     "15", "16"}));
    for (int i = 17; i <= 21; ++i) {
        Snapshot(i);
    }
    EXPECT_EQ(Undo().GetUndoCount(), 15);
}

TEST_F(DraftorUndo, SnapshotIsADeepCopy) {
    AddPointAndLine();
    KUndoManage::AddTail();
    const std::string before = Describe();
    // This point is added after the snapshot, so it must vanish on undo; that holds only if the
    // snapshot shares no objects with the frame.
    Frame().AddPoint(new KPoint(99, 99));
    m_doc->OnEditUndo();
    EXPECT_EQ(Describe(), before);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DraftorUndo, RedoGivesBackTheSameLayerAndAddTailDropsRedo) {
    Snapshot(1);
    KLayer* current = m_doc->GetLayer();
    m_commands.Clear();
    m_doc->OnEditUndo();
    // Undo swaps in a different layer object and sends LayerReplaced; redo must then restore the
    // very same pointer, and the history still holds one entry.
    EXPECT_NE(m_doc->GetLayer(), current);
    EXPECT_EQ(m_commands.Commands().back(), KCommandEnum::LayerReplaced);
    m_doc->OnEditRedo();
    EXPECT_EQ(m_doc->GetLayer(), current);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    m_doc->OnEditUndo();
    ASSERT_TRUE(KUndoManage::CanRedo());
    // A new snapshot taken after an undo throws the redo side away.
    KUndoManage::AddTail();
    EXPECT_FALSE(KUndoManage::CanRedo());
}

TEST_F(DraftorUndo, EmptyListsDoAndSendNothing) {
    KLayer* current = m_doc->GetLayer();
    m_commands.Clear();
    // With both lists empty, neither call may replace the layer or send any command.
    Undo()._Undo();
    Undo()._Redo();
    EXPECT_EQ(m_doc->GetLayer(), current);
    EXPECT_TRUE(m_commands.Commands().empty());
}

TEST_F(DraftorUndo, CurrentToolIsToldToEndAndStaysCurrent) {
    // Static, so the captureless factory lambda can hand the tool it makes back to the test.
    static KProbeTool* probe = nullptr;
    static const DraftorToolRow rows[] = {
        {5018, "选择", "KProbeTool", 0,
         [](KDocument*, KScrollView*) -> std::unique_ptr<KTool> {
             auto tool = std::make_unique<KProbeTool>();
             probe = tool.get();
             return tool;
         }},
    };
    DraftorView view(rows);
    view.SetDocument(m_doc.get());
    view.OnInitialUpdate();
    ASSERT_EQ(view.GetToolCommands().GetCurrTool(), probe);
    Snapshot(1);
    // Events are cleared first, so only the undo's own events count: exactly one "exit", with the
    // probe still the current tool.
    probe->events.clear();
    m_doc->OnEditUndo();
    EXPECT_EQ(probe->Of("exit").size(), 1u);
    EXPECT_EQ(view.GetToolCommands().GetCurrTool(), probe);
}

TEST_F(DraftorUndo, AutoSaveNamesAndFiles) {
    m_doc->SetLocalTimeSource([] { return At(3, 1, 9, 5); });
    m_doc->OnNewDocument();
    EXPECT_EQ(m_doc->GetAutoSaveName(), "save03010905.kpd");
    const auto folder = Path("savefile");

    m_doc->AutoSave();  // no snapshot yet: nothing
    EXPECT_FALSE(std::filesystem::exists(folder / "save03010905.kpd"));

    AddPointAndLine();
    KUndoManage::AddTail();
    m_doc->AutoSave();
    const std::string saved = ReadFileBytes(folder / "save03010905.kpd");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.substr(4, 7), "DRAFTOR");
    // The autosave's own status message comes first, and the status text ends back at "就绪".
    EXPECT_EQ(m_frame.status, "就绪");
    EXPECT_EQ(m_frame.statusHistory.front(), "正在自动保存save03010905.kpd...");

    SaveAs("shirt.kpd");
    // Once the document has a file, the autosave name is "auto" plus that file's name.
    EXPECT_EQ(m_doc->GetAutoSaveName(), "autoshirt.kpd");
    m_doc->AutoSave();
    EXPECT_TRUE(std::filesystem::exists(folder / "autoshirt.kpd"));

    // Just after an open the history is empty: the earlier file stays.
    std::filesystem::remove(folder / "autoshirt.kpd");
    ASSERT_TRUE(m_doc->OpenPath(Path("shirt.kpd").string()));
    m_doc->AutoSave();
    EXPECT_FALSE(std::filesystem::exists(folder / "autoshirt.kpd"));
}

// The timer's autosave runs out of memory as a command does: the program
// goes on, the user is told, and the last autosave file and the document
// stay as they were.
TEST_F(DraftorUndo, AutoSaveRunningOutOfMemorySaysSoAndKeepsTheLastFile) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    m_doc->SetLocalTimeSource([] { return At(3, 1, 9, 5); });
    m_doc->OnNewDocument();
    m_frame.statusHistory.reserve(100);  // so that every autosave allocates alike
    for (int i = 0; i < 10; ++i) AddPointAndLine();
    KUndoManage::AddTail();
    // Allocations made by one successful autosave, used as the starting point for the sweep.
    const size_t saving = CountAllocations([&] { m_doc->AutoSave(); });
    const auto file = Path("savefile") / "save03010905.kpd";
    const std::string last = ReadFileBytes(file);
    ASSERT_FALSE(last.empty());
    // A newer snapshot, whose autosave takes a few allocations more.
    AddPointAndLine();
    KUndoManage::AddTail();
    const std::string layer = LayerBytes();
    KFile next;
    // SaveLast writes what an autosave of the newest snapshot would hold, so a file equal to
    // next.Bytes() means the new autosave finished.
    ASSERT_TRUE(dynamic_cast<DraftorUndoManage*>(KGlobalData::GetUndoManage())->SaveLast(next));
    // The first lambda autosaves under the induced failures and returns the message count; the
    // second checks each outcome.
    SweepAllocationFailures(
        saving, 60,
        [&] {
            m_doc->AutoSave();
            return m_prompt.Messages().size();
        },
        [&](size_t messages) {
            ASSERT_GT(messages, 0u);
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            // Whole: the last, or the new one when only the status text
            // after it ran out of memory.
            const std::string saved = ReadFileBytes(file);
            EXPECT_TRUE(saved == last || saved == next.Bytes());
            EXPECT_TRUE(LayerBytes() == layer);
            EXPECT_EQ(m_frame.status, "就绪");
        });
}

TEST(DraftorAutoSaveName, FromPathTakesTheFileName) {
    // Slash and backslash paths give the same name.
    EXPECT_EQ(DraftorAutoSaveName::FromPath("/home/a/coat.kpd"), "autocoat.kpd");
    EXPECT_EQ(DraftorAutoSaveName::FromPath("D:\\Patterns\\coat.kpd"), "autocoat.kpd");
    EXPECT_EQ(DraftorAutoSaveName::FromTime(At(12, 31, 23, 59)), "save12312359.kpd");
}
