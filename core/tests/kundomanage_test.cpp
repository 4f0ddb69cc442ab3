/*
 * Tests the static facades of the undo, error and action managers, and the unique-number counter.
 * Each facade forwards to a manager installed in KGlobalData. With none installed, each does
 * nothing or returns false, zero or null. Installed puts a manager in place for one test and
 * removes it in its destructor, so later tests again find none. CountingUndo overrides the
 * underscore hooks to count calls, showing which facade calls reach them while undo is enabled or
 * disabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/registry/kactionmanage.h"
#include "core/model/registry/kerrormanage.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/registry/kuniquespace.h"
#include "platform/testing/krecordingprompt.h"

namespace {

// Keeps a history of snapshot numbers, as a program's manager keeps layers.
class CountingUndo : public KUndoManage {
public:
    // Counts calls so a test can see that RemoveAll reached the manager.
    void _RemoveAll() override {
        history.clear();
        ++removeAlls;
    }
    bool _CanUndo() const override { return !history.empty(); }
    bool _CanRedo() const override { return redos > 0; }
    // Each snapshot is its own index, so the history reads 0, 1, 2 and so on.
    void _AddTail() override { history.push_back(static_cast<int>(history.size())); }
    // _Undo pops a snapshot and makes one redo available, and _Redo only uses that up.
    void _Undo() override {
        history.pop_back();
        ++redos;
    }
    void _Redo() override { --redos; }

    std::vector<int> history;
    int redos = 0;
    int removeAlls = 0;
};

// Installs a manager for one test and uninstalls it afterwards.
template <class Manager, auto Install>
struct Installed {
    // Install is a setter that takes a manager pointer. The destructor body uninstalls the member
    // manager before the member is destroyed, so no dangling pointer stays in KGlobalData.
    Installed() { Install(&manager); }
    ~Installed() { Install(nullptr); }
    Manager manager;
};

TEST(KUndoManage, WithoutManagerNothingHappens) {
    // Relies on every earlier test having uninstalled its manager.
    ASSERT_EQ(KGlobalData::GetUndoManage(), nullptr);
    KUndoManage::AddTail();
    KUndoManage::Undo();
    KUndoManage::Redo();
    KUndoManage::RemoveAll();
    KUndoManage::SetEnableUndo(true);
    KUndoManage::SetIsUndoing(true);
    EXPECT_FALSE(KUndoManage::CanUndo());
    EXPECT_FALSE(KUndoManage::CanRedo());
    // Without a manager the flags read false even after being set, since nothing stores them.
    EXPECT_FALSE(KUndoManage::GetEnableUndo());
    EXPECT_FALSE(KUndoManage::GetIsUndoing());
}

TEST(KUndoManage, BaseManagerKeepsNoHistory) {
    Installed<KUndoManage, KGlobalData::SetUndoManage> undo;
    // A base manager starts with undo enabled and not undoing, and its own hooks keep no history.
    EXPECT_TRUE(KUndoManage::GetEnableUndo());
    EXPECT_FALSE(KUndoManage::GetIsUndoing());
    KUndoManage::AddTail();
    EXPECT_FALSE(KUndoManage::CanUndo());
    EXPECT_FALSE(KUndoManage::CanRedo());
}

TEST(KUndoManage, ForwardsToTheInstalledManager) {
    Installed<CountingUndo, KGlobalData::SetUndoManage> undo;
    KUndoManage::AddTail();
    KUndoManage::AddTail();
    EXPECT_EQ(undo.manager.history.size(), 2u);
    EXPECT_TRUE(KUndoManage::CanUndo());
    EXPECT_FALSE(KUndoManage::CanRedo());
    KUndoManage::Undo();
    EXPECT_EQ(undo.manager.history.size(), 1u);
    EXPECT_TRUE(KUndoManage::CanRedo());
    KUndoManage::Redo();
    EXPECT_FALSE(KUndoManage::CanRedo());

    // The flag is stored on the installed manager, and both the facade and the manager's own
    // getter read it.
    KUndoManage::SetIsUndoing(true);
    EXPECT_TRUE(undo.manager._GetIsUndoing());
    EXPECT_TRUE(KUndoManage::GetIsUndoing());
}

TEST(KUndoManage, DisabledRecordsNothingButStillDropsHistory) {
    Installed<CountingUndo, KGlobalData::SetUndoManage> undo;
    KUndoManage::AddTail();
    KUndoManage::SetEnableUndo(false);
    EXPECT_FALSE(undo.manager._GetEnableUndo());

    // While undo is disabled, AddTail and Undo do not reach the hooks, and CanUndo and CanRedo
    // report false although one snapshot remains. RemoveAll still clears the history.
    KUndoManage::AddTail();
    KUndoManage::Undo();
    EXPECT_EQ(undo.manager.history.size(), 1u);
    EXPECT_FALSE(KUndoManage::CanUndo());
    EXPECT_FALSE(KUndoManage::CanRedo());

    KUndoManage::RemoveAll();
    EXPECT_EQ(undo.manager.removeAlls, 1);
    EXPECT_TRUE(undo.manager.history.empty());
}

TEST(KUndoManage, CopyCopiesBothFlags) {
    KUndoManage original;
    original._SetEnableUndo(false);
    original._SetIsUndoing(true);
    // The copy keeps both flags, so a copied manager stays disabled and stays undoing.
    const KUndoManage copy(original);
    EXPECT_FALSE(copy._GetEnableUndo());
    EXPECT_TRUE(copy._GetIsUndoing());
}

TEST(KUniqueSpace, CountsFromTheLastNumber) {
    // Empty resets the counter, so the first number handed out is 2, and SetLastUnique(40) makes
    // the next one 41. The final Empty restores the reset state for other tests.
    KUniqueSpace::Empty();
    EXPECT_EQ(KUniqueSpace::CreateUnique(), 2);
    EXPECT_EQ(KUniqueSpace::CreateUnique(), 3);
    KUniqueSpace::SetLastUnique(40);
    EXPECT_EQ(KUniqueSpace::CreateUnique(), 41);
    KUniqueSpace::Empty();
}

TEST(KErrorManage, FacadeWithoutManager) {
    ASSERT_EQ(KGlobalData::GetErrorManage(), nullptr);
    KErrorManage::Add(1, "caption", "message");
    KErrorManage::RemoveAll();
    EXPECT_EQ(KErrorManage::GetSize(), 0);
    EXPECT_EQ(KErrorManage::GetAt(0), nullptr);
}

TEST(KErrorManage, KeepsRecordsAndReportsThem) {
    Installed<KErrorManage, KGlobalData::SetErrorManage> errors;
    KErrorManage::Add(7, "读取", "文件可能被损坏,读取失败!");
    KErrorManage::Add(8, "保存", "磁盘空间不足或文件路径错误!");
    ASSERT_EQ(KErrorManage::GetSize(), 2);
    // GetAt returns null for an index below 0 or at or past the size.
    EXPECT_EQ(KErrorManage::GetAt(-1), nullptr);
    EXPECT_EQ(KErrorManage::GetAt(2), nullptr);

    int code = 0;
    std::string caption;
    std::string message;
    KErrorManage::GetAt(1)->_GetErrorInfo(code, caption, message);
    EXPECT_EQ(code, 8);
    EXPECT_EQ(caption, "保存");
    EXPECT_EQ(message, "磁盘空间不足或文件路径错误!");

    KErrorManage::GetAt(0)->Report();  // no prompt installed: nothing shown
    {
        // While a KRecordingPrompt exists, Report shows the record's message and caption with a
        // warning icon.
        KRecordingPrompt prompt;
        KErrorManage::GetAt(0)->Report();
        EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"文件可能被损坏,读取失败!"});
        EXPECT_EQ(prompt.Captions(), std::vector<std::string>{"读取"});
        EXPECT_EQ(prompt.Icons(), std::vector<KPrompt::IconEnum>{KPrompt::IconEnum::Warning});
    }

    KErrorManage::RemoveAll();
    EXPECT_EQ(KErrorManage::GetSize(), 0);
}

TEST(KActionManage, FacadeAndRemoveAtCutsTheTail) {
    ASSERT_EQ(KGlobalData::GetActionManage(), nullptr);
    KActionManage::Add(1, "none installed");
    EXPECT_EQ(KActionManage::GetSize(), 0);
    EXPECT_EQ(KActionManage::GetAt(0), nullptr);

    Installed<KActionManage, KGlobalData::SetActionManage> actions;
    for (int code = 1; code <= 4; ++code) {
        KActionManage::Add(code, "action " + std::to_string(code));
    }
    ASSERT_EQ(KActionManage::GetSize(), 4);
    std::string text;
    KActionManage::GetAt(2)->_GetAction(0, text);
    EXPECT_EQ(text, "action 3");
    EXPECT_EQ(KActionManage::GetAt(2)->GetCode(), 3);

    // Indices outside 0 to size-1 are ignored.
    KActionManage::RemoveAt(-1);
    KActionManage::RemoveAt(4);
    EXPECT_EQ(KActionManage::GetSize(), 4);
    // Deletes from the index to the end; no deleted action stays listed.
    KActionManage::RemoveAt(2);
    EXPECT_EQ(KActionManage::GetSize(), 2);
    EXPECT_EQ(KActionManage::GetAt(2), nullptr);
    KActionManage::RemoveAll();
    EXPECT_EQ(KActionManage::GetSize(), 0);
}

// A program's managers are deleted through the base class.
TEST(KActionManage, DeletedThroughTheBaseClass) {
    class Derived : public KActionManage {
    public:
        explicit Derived(bool* deleted) : m_deleted(deleted) {}
        ~Derived() override { *m_deleted = true; }

    private:
        bool* m_deleted;
    };
    bool actionsDeleted = false;
    // Resetting a base-class pointer runs the derived destructor, so KActionManage needs a virtual
    // destructor.
    std::unique_ptr<KActionManage> actions = std::make_unique<Derived>(&actionsDeleted);
    actions->_Add(1, "kept");
    actions.reset();
    EXPECT_TRUE(actionsDeleted);
}

}  // namespace
