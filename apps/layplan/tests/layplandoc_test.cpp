// The marker document's commands with a scripted prompt and chooser and a
// fixed clock.
#include "apps/layplan/document/layplandoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplanframehost.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kcommand.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwaitcursorlog.h"
#include "platform/testing/kzerofilledtails.h"
#include "platform/ui/kcommandguard.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    KFile file;
    return file.Open(path.string()) ? file.Bytes() : std::string("<none>");
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(SaveFileAtomically(path, bytes));
}

// The status pane of a window, with what it showed.
struct RecordingFrame : LayplanFrameHost {
    std::string GetStatusText() const override { return text; }
    void SetStatusText(const std::string& shown) override {
        text = shown;
        history.push_back(shown);
    }
    void DocumentPathChanged(const std::string& path) override { paths.push_back(path); }
    std::string text = "就绪";
    std::vector<std::string> history;
    std::vector<std::string> paths;
};

class LayplanDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = TestOutputDir() / "layplan-doc" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        m_process = std::make_unique<LayplanProcess>(m_folder);
        std::tm fixed{};
        fixed.tm_mon = 2;  // March
        fixed.tm_mday = 4;
        fixed.tm_hour = 5;
        fixed.tm_min = 6;
        m_doc = std::make_unique<LayplanDoc>(m_process->GetMaker(), m_folder,
                                             [fixed] { return fixed; });
        m_doc->SetFrameHost(&m_frame);
        m_doc->SetPlayingHook([this] { return m_playing; });
        m_doc->SetRefreshHook([this] { ++m_refreshes; });
        KCommand::SetMainWindowSink([this](const KCommand& c) { m_commands.push_back(c.GetCommand()); });
        // A sample marker as b.kmd, and the bytes of a damaged one.
        KFile sample;
        ASSERT_TRUE(kmsample::SampleLayer()->Save(&sample));
        m_sample = sample.Bytes();
        Write(m_folder / "b.kmd", m_sample);
    }
    void TearDown() override {
        KCommand::SetMainWindowSink({});
        m_doc.reset();
        m_process.reset();
        KProgramFolder::OverrideForTesting({});
    }

    KMaker& Maker() { return m_process->GetMaker(); }
    std::string LayerBytes() {
        KFile file;
        EXPECT_TRUE(Maker().GetLayer()->Save(&file));
        return file.Bytes();
    }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
    RecordingFrame m_frame;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<LayplanDoc> m_doc;
    bool m_playing = false;
    int m_refreshes = 0;
    std::vector<uint32_t> m_commands;
    std::string m_sample;
};

TEST_F(LayplanDocTest, NewAndOpenAreRefusedDuringARun) {
    const std::string before = LayerBytes();
    m_playing = true;
    EXPECT_FALSE(m_doc->OnNewDocument());
    m_chooser.QueuePath((m_folder / "b.kmd").string());
    m_doc->OnFileOpen();
    EXPECT_FALSE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    ASSERT_EQ(m_prompt.Messages().size(), 3u);
    EXPECT_EQ(m_prompt.Messages()[0], LayplanDoc::kNewWhilePlaying);
    EXPECT_EQ(m_prompt.Captions()[0], "新建");
    EXPECT_EQ(m_prompt.Messages()[1], LayplanDoc::kOpenWhilePlaying);
    EXPECT_EQ(m_prompt.Captions()[1], "打开");
    EXPECT_TRUE(m_chooser.Requests().empty());
    EXPECT_EQ(LayerBytes(), before);
    EXPECT_TRUE(m_commands.empty());
}

TEST_F(LayplanDocTest, OpenSetsTheAutosaveNameAndNewKeepsIt) {
    EXPECT_EQ(m_doc->GetAutoSaveName(), "save03040506.kmd");
    Maker().GetSystemVar()->SetMarkFilePath((m_folder / "markers").string());
    m_chooser.QueuePath((m_folder / "b.kmd").string());
    m_doc->OnFileOpen();
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_EQ(m_chooser.Requests()[0].filter, LayplanDoc::kOpenFilter);
    EXPECT_EQ(m_chooser.Requests()[0].startFolder, (m_folder / "markers").string());
    EXPECT_EQ(m_doc->GetPathName(), (m_folder / "b.kmd").string());
    EXPECT_EQ(LayerBytes(), m_sample);
    EXPECT_EQ(m_doc->GetAutoSaveName(), "autob.kmd");
    EXPECT_EQ(m_commands, std::vector<uint32_t>{2});
    EXPECT_GT(m_refreshes, 0);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->OnNewDocument());
    EXPECT_EQ(m_doc->GetAutoSaveName(), "autob.kmd");
    EXPECT_EQ(m_doc->GetPathName(), "");
    EXPECT_EQ(Maker().GetLayer()->GetCount(), 1);
}

TEST_F(LayplanDocTest, UndoIsOffAfterNewAndOpenAndDuringARun) {
    KUndoManage* undo = Maker().GetUndoManage();
    ASSERT_NE(undo, nullptr);
    undo->_AddTail();
    EXPECT_TRUE(m_doc->CanUndo());
    m_playing = true;
    EXPECT_FALSE(m_doc->CanUndo());
    m_playing = false;
    EXPECT_TRUE(m_doc->OnNewDocument());
    EXPECT_FALSE(m_doc->CanUndo());
    undo->_AddTail();
    EXPECT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    EXPECT_FALSE(m_doc->CanUndo());
    // Undo after a recorded change brings the marker before it back.
    undo->_AddTail();
    Maker().GetLayer()->GetSelBed()->GetBedInfo().SetName("改");
    m_doc->OnEditUndo();
    EXPECT_EQ(LayerBytes(), m_sample);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->CanRedo());
}

TEST_F(LayplanDocTest, FilesThatDoNotOpenChangeNothing) {
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    m_doc->SetModifiedFlag(true);
    Maker().GetUndoManage()->_AddTail();
    Write(m_folder / "truncated.kmd", m_sample.substr(0, m_sample.size() / 2));
    Write(m_folder / "foreign.kmd", "PK\x03\x04 not a marker");
    std::string damaged = m_sample;
    damaged[40] = '\x7f';
    damaged[41] = '\x7f';
    Write(m_folder / "damaged.kmd", damaged);
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"missing.kmd", LayplanDoc::kOpenFailed},
        {"truncated.kmd", LayplanDoc::kDamaged},
        {"foreign.kmd", LayplanDoc::kDamaged},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(m_doc->OpenPath((m_folder / c.file).string())) << c.file;
        ASSERT_FALSE(m_prompt.Messages().empty());
        EXPECT_EQ(m_prompt.Messages().back(), c.message) << c.file;
        EXPECT_EQ(m_prompt.Captions().back(), "打开");
        EXPECT_EQ(LayerBytes(), m_sample) << c.file;
        EXPECT_EQ(m_doc->GetPathName(), (m_folder / "b.kmd").string());
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_TRUE(m_doc->CanUndo());
    }
    // A body zeroed at the file's full length (an interrupted write) is
    // damaged, wherever the zeros start.
    for (const auto& [from, zeroed] : ZeroFilledTails(m_sample)) {
        Write(m_folder / "zeroed.kmd", zeroed);
        EXPECT_FALSE(m_doc->OpenPath((m_folder / "zeroed.kmd").string())) << from;
        EXPECT_EQ(m_prompt.Messages().back(), LayplanDoc::kDamaged) << from;
        EXPECT_EQ(LayerBytes(), m_sample) << from;
    }
    // A damaged count either fails the load or reads a whole marker.
    if (!m_doc->OpenPath((m_folder / "damaged.kmd").string())) {
        EXPECT_EQ(LayerBytes(), m_sample);
    }
}

// Save As offers a file name, never the bare folder, in the marker folder,
// made when missing: the new marker's default name, then the opened file's.
TEST_F(LayplanDocTest, SaveAsOffersAFileNameInTheMarkerFolder) {
    const std::filesystem::path marks = m_folder / "排料" / "新";
    m_process->GetMaker().GetSystemVar()->SetMarkFilePath(marks.string());
    m_chooser.QueueCancel();
    EXPECT_FALSE(m_doc->OnFileSaveAs());
    EXPECT_EQ(m_chooser.Requests().back().suggestedName, (marks / "无标题.KMD").string());
    EXPECT_TRUE(std::filesystem::is_directory(marks));

    std::filesystem::remove_all(m_folder / "排料");
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    m_chooser.QueuePath((marks / "b.kmd").string());  // as offered
    EXPECT_TRUE(m_doc->OnFileSaveAs());
    EXPECT_EQ(m_chooser.Requests().back().suggestedName, (marks / "b.kmd").string());
    EXPECT_EQ(Read(marks / "b.kmd"), m_sample);
}

// Memory running out while a marker is read or written is not the file's
// fault and changes nothing: the marker and the file on disk stay.
TEST_F(LayplanDocTest, RunningOutOfMemorySaysSoAndChangesNothing) {
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    Maker().GetUndoManage()->_AddTail();
    Maker().GetLayer()->GetSelBed()->GetBedInfo().SetName("改");
    const std::string kept = LayerBytes();
    KFile file(m_sample);
    KMLayer layer;
    const size_t reading = CountAllocations([&] { layer.Load(&file); });
    ASSERT_GT(reading, 40u);
    const std::string path = (m_folder / "b.kmd").string();
    SweepAllocationFailures(
        reading, 40, [&] { return m_doc->OpenPath(path); },
        [&](bool opened) {
            EXPECT_FALSE(opened);
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(LayerBytes(), kept);
            EXPECT_TRUE(m_doc->CanUndo());
        });
    SweepAllocationFailures(
        60, 3, [&] { return m_doc->OnFileSave(); },
        [&](bool saved) {
            EXPECT_FALSE(saved);
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(Read(m_folder / "b.kmd"), m_sample);
        });
}

// Memory running out once the marker is read, while the opened marker takes
// over, puts the open one back with its path, flag and history.
TEST_F(LayplanDocTest, RunningOutOfMemoryAfterTheReadKeepsTheOpenMarker) {
    // The view draws the marker it is told of, as the window's does.
    std::vector<std::string> drawn;
    m_doc->SetRefreshHook([&drawn] { drawn = std::vector<std::string>(8, std::string(32, 'x')); });
    const std::string path = (m_folder / "b.kmd").string();
    // A new marker with unsaved work and a history, which the open replaces.
    const auto unsaved = [&] {
        ASSERT_TRUE(m_doc->OnNewDocument());
        Maker().GetUndoManage()->_AddTail();
        Maker().GetLayer()->GetSelBed()->GetBedInfo().SetName("改");
        m_doc->SetModifiedFlag();
    };
    // How many allocations a whole open over it takes (the first open of the
    // process also fills what it keeps), and the read of them.
    unsaved();
    ASSERT_TRUE(m_doc->OpenPath(path));
    unsaved();
    const size_t opening = CountAllocations([&] { ASSERT_TRUE(m_doc->OpenPath(path)); });
    KFile file(m_sample);
    KMLayer layer;
    const size_t reading = CountAllocations([&] { layer.Load(&file); });
    ASSERT_GT(opening, reading + 10);

    unsaved();
    const std::string kept = LayerBytes();
    const std::string autoSaveName = m_doc->GetAutoSaveName();
    // To the end of the open; an open past its last completes whole.
    const size_t refused = SweepAllocationFailuresToTheEnd(
        reading, opening, 40, [&] { return m_doc->OpenPath(path); },
        [&] { EXPECT_EQ(m_doc->GetPathName(), path); },
        [&] {
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(LayerBytes(), kept);
            EXPECT_TRUE(m_doc->GetPathName().empty());
            EXPECT_EQ(m_doc->GetAutoSaveName(), autoSaveName);
            EXPECT_TRUE(m_doc->IsModified());
            EXPECT_TRUE(m_doc->CanUndo());
        });
    EXPECT_GE(refused + 3, std::min<size_t>(opening - reading, 40));
}

// A command that runs out of memory after its snapshot puts the marker back
// as it was, and undo finds the history as it was.
TEST_F(LayplanDocTest, ACommandOutOfMemoryPutsTheMarkerBack) {
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    KUndoManage* undo = Maker().GetUndoManage();
    undo->_AddTail();
    Maker().GetLayer()->GetSelBed()->GetBedInfo().SetName("一");
    const std::string before = LayerBytes();
    const KCommandGuard guard("排料", [this] { return m_doc->WatchCommand(); });
    m_commands.clear();
    EXPECT_FALSE(guard.Run([&] {
        undo->_AddTail();
        Maker().GetLayer()->GetSelBed()->GetBedInfo().SetName("二");
        Maker().GetLayer()->Add(std::make_unique<KMBed>());
        throw std::bad_alloc();
    }));
    ASSERT_FALSE(m_prompt.Messages().empty());
    EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
    EXPECT_EQ(m_prompt.Captions().back(), "排料");
    EXPECT_EQ(LayerBytes(), before);
    EXPECT_EQ(m_commands, std::vector<uint32_t>{2});
    m_doc->OnEditUndo();
    EXPECT_EQ(LayerBytes(), m_sample);
    EXPECT_FALSE(m_doc->CanUndo());
}

TEST_F(LayplanDocTest, TheWaitCursorShowsOverReadingAndWritingAndNoPrompt) {
    KWaitCursorLog cursor;
    std::vector<std::string> seen;
    cursor.Watch([&](bool shown) { seen.push_back(shown ? LayerBytes() : std::string("gone")); });
    const std::string before = LayerBytes();
    ASSERT_NE(before, m_sample);
    // The question and the choice first; the file read under the cursor.
    m_doc->SetModifiedFlag(true);
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    m_chooser.QueuePath((m_folder / "b.kmd").string());
    m_doc->OnFileOpen();
    EXPECT_EQ(LayerBytes(), m_sample);
    EXPECT_EQ(seen, (std::vector<std::string>{before, "gone"}));
    // A file that fails: its message after the cursor, or with none at all.
    Write(m_folder / "short.kmd", m_sample.substr(0, 10));
    EXPECT_FALSE(m_doc->OpenPath((m_folder / "short.kmd").string()));
    EXPECT_FALSE(m_doc->OpenPath((m_folder / "missing.kmd").string()));
    EXPECT_EQ(cursor.Shown(), (std::vector<bool>{true, false, true, false}));
    // Saving: the name chosen first, the writing under the cursor.
    EXPECT_TRUE(m_doc->OnFileSave());
    m_chooser.QueuePath((m_folder / "missing" / "x.kmd").string());
    EXPECT_FALSE(m_doc->OnFileSaveAs());
    EXPECT_EQ(cursor.Shown().size(), 8u);
    EXPECT_EQ(m_prompt.Messages(),
              (std::vector<std::string>{LayplanDoc::kDamaged, LayplanDoc::kOpenFailed, LayplanDoc::kSaveFailed}));
    EXPECT_EQ(m_prompt.WaitCursorAtPrompts(), std::vector<bool>(4, false));
    EXPECT_FALSE(KWaitCursor::IsShown());
}

TEST_F(LayplanDocTest, SaveOfANewDocumentAsksForAName) {
    m_chooser.QueueCancel();
    EXPECT_FALSE(m_doc->OnFileSave());
    ASSERT_EQ(m_chooser.Requests().size(), 1u);
    EXPECT_TRUE(m_chooser.Requests()[0].save);
    EXPECT_EQ(m_chooser.Requests()[0].filter, LayplanDoc::kSaveFilter);
    EXPECT_EQ(m_doc->GetPathName(), "");

    const std::filesystem::path a = m_folder / "a.kmd";
    m_chooser.QueuePath(a.string());
    EXPECT_TRUE(m_doc->OnFileSave());
    EXPECT_EQ(m_doc->GetPathName(), a.string());
    EXPECT_EQ(m_doc->GetAutoSaveName(), "autoa.kmd");
    EXPECT_EQ(m_frame.paths.back(), a.string());
    const std::string saved = Read(a);
    EXPECT_EQ(saved, LayerBytes());

    // Into a folder that is not there: the message, the old file, path and
    // modified flag kept.
    m_doc->SetModifiedFlag(true);
    m_chooser.QueuePath((m_folder / "missing" / "x.kmd").string());
    EXPECT_FALSE(m_doc->OnFileSaveAs());
    EXPECT_EQ(m_prompt.Messages().back(), LayplanDoc::kSaveFailed);
    EXPECT_EQ(m_prompt.Captions().back(), "保存");
    EXPECT_EQ(Read(a), saved);
    EXPECT_EQ(m_doc->GetPathName(), a.string());
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(LayplanDocTest, OpenedSavedAndSavedAgainIsByteIdentical) {
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    const std::filesystem::path c = m_folder / "c.kmd";
    m_chooser.QueuePath(c.string());
    ASSERT_TRUE(m_doc->OnFileSaveAs());
    const std::string first = Read(c);
    ASSERT_TRUE(m_doc->OnFileSave());
    EXPECT_EQ(Read(c), first);
    EXPECT_EQ(first, m_sample);
    const std::string walk = kmsample::RunPython(VZ_LAY_KMD_CHECK, "'" + c.string() + "'");
    EXPECT_NE(walk.find("version 7.0\n"), std::string::npos) << walk;
    EXPECT_NE(walk.find("beds 2\n"), std::string::npos) << walk;
}

TEST_F(LayplanDocTest, AutosaveWritesTheNewestSnapshotOnly) {
    const std::filesystem::path autosave = m_folder / "savefile" / "save03040506.kmd";
    // No snapshot: the previous autosave stays.
    std::filesystem::create_directories(autosave.parent_path());
    Write(autosave, "previous");
    m_doc->AutoSave();
    EXPECT_EQ(Read(autosave), "previous");
    EXPECT_EQ(m_frame.history,
              (std::vector<std::string>{"正在自动保存save03040506.kmd...", "就绪"}));
    // With one, into a folder made when missing.
    std::filesystem::remove_all(m_folder / "savefile");
    ASSERT_TRUE(m_doc->OpenPath((m_folder / "b.kmd").string()));
    Maker().GetUndoManage()->_AddTail();
    m_doc->AutoSave();
    EXPECT_EQ(Read(m_folder / "savefile" / "autob.kmd"), m_sample);
    EXPECT_EQ(m_frame.text, "就绪");
}

}  // namespace
