/*
 * Tests how the pattern document saves and opens files, using the shared test world fixture. The
 * areas covered are the saved envelope's layout, opens of files with wrong length words or damaged
 * bytes, memory running out while a file is read, taken over or saved, the save question before an
 * open, password protection and the grading combo mapping. Most tests build a document with
 * AddPointAndLine and write it with SaveAs. They then corrupt, edit or reopen it and check the
 * layer, path, modified flag and the prompt's messages. The allocation sweeps take their bounds
 * from counts measured first with CountAllocations.
 */
#include <cstdlib>
#include <cstring>

#include "core/model/sizetable/ksizetable.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/ui/kcommandguard.h"
#include "pattern/file/kfilepassword.h"
#include "apps/draftor/tests/draftortestworld.h"

namespace {
// Reads a native-endian 32-bit word at a byte offset; memcpy allows any alignment, and the caller
// keeps at plus four within the string.
int32_t WordAt(const std::string& bytes, size_t at) {
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}
// Overwrites four bytes in place, so the string's size does not change.
void PutWord(std::string& bytes, size_t at, int32_t word) {
    std::memcpy(bytes.data() + at, &word, sizeof word);
}
}  // namespace

using DraftorEnvelopeFile = DraftorTestWorld;
using DraftorOpen = DraftorTestWorld;
using DraftorSave = DraftorTestWorld;
using DraftorPassword = DraftorTestWorld;

// Also run by ctest ahead of the outside struct reader, which checks the file
// it leaves at DRAFTOR_ENVELOPE_SAMPLE.
TEST_F(DraftorEnvelopeFile, WritesSample) {
    AddPointAndLine();
    const std::string bytes = SaveAs("sample.kpd");
    ASSERT_GT(bytes.size(), 8u);
    // The first word gives the offset of a second length word, which must equal the byte count
    // from there to the end: for a 100-byte file with first = 60, the word at 60 must be 40.
    const int32_t first = WordAt(bytes, 0);
    ASSERT_GT(first, 0);
    ASSERT_LT(static_cast<size_t>(first) + 4, bytes.size());
    EXPECT_EQ(WordAt(bytes, static_cast<size_t>(first)), static_cast<int32_t>(bytes.size()) - first);
    EXPECT_EQ(bytes.substr(4, 7), "DRAFTOR");
    // The sample is written only when the environment variable is set, so plain runs leave no file
    // behind.
    if (const char* sample = std::getenv("DRAFTOR_ENVELOPE_SAMPLE")) {
        WriteBytes(sample, bytes);
    }
}

TEST_F(DraftorEnvelopeFile, LoadsWithWrongLengthWordsAndSavesTheSameBytesAgain) {
    AddPointAndLine();
    const std::string expected = Describe();
    std::string bytes = SaveAs("coat.kpd");
    // Both length words are overwritten with values that match nothing, so the load must not rely
    // on them. Saving again must reproduce the first file's bytes exactly.
    const size_t second = static_cast<size_t>(WordAt(bytes, 0));
    PutWord(bytes, 0, 12345);
    PutWord(bytes, second, -7);
    WriteBytes(Path("odd.kpd"), bytes);

    // Clearing first means a match with expected can only come from what the file held.
    m_doc->OnNewDocument();
    ASSERT_TRUE(m_doc->OpenPath(Path("odd.kpd").string()));
    EXPECT_EQ(Describe(), expected);
    EXPECT_TRUE(m_prompt.Messages().empty());
    const std::string again = SaveAs("again.kpd");
    EXPECT_EQ(again, ReadFileBytes(Path("coat.kpd")));
}

TEST_F(DraftorOpen, DamagedFilesChangeNothingAndSaySo) {
    AddPointAndLine();
    const std::string good = SaveAs("good.kpd");
    const size_t second = static_cast<size_t>(WordAt(good, 0));
    // Each case cuts the good file at a point relative to its second word. With second = 60 and
    // 100 bytes, "bad table tag" keeps 72 bytes and pads with 28 'x'.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated body", good.substr(0, second / 2)},
        {"no size table", good.substr(0, second + 4)},
        {"bad table tag", good.substr(0, second + 12) + std::string(good.size() - second - 12, 'x')},
        {"not a pattern file", "garbage that is long enough to hold a header and more"},
    };
    // Work added after the save leaves the document modified and different from good.kpd, so any
    // change from a failed open would show.
    AddPointAndLine();  // unsaved work the failed opens must keep
    const std::string kept = Describe();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("bad.kpd"), c.bytes);
        // The layer pointer is kept so the test can tell whether the open swapped layers.
        const KLayer* layer = m_doc->GetLayer();
        const size_t messages = m_prompt.Messages().size();
        EXPECT_FALSE(m_doc->OpenPath(Path("bad.kpd").string()));
        ASSERT_EQ(m_prompt.Messages().size(), messages + 1);
        EXPECT_EQ(m_prompt.Messages().back(), DraftorDoc::kDamaged);
        EXPECT_EQ(m_doc->GetLayer(), layer);
        EXPECT_EQ(Describe(), kept);
        // The path and autosave name stay those of the last good save.
        EXPECT_EQ(m_doc->GetPathName(), Path("good.kpd").string());
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(m_doc->GetAutoSaveName(), "autogood.kpd");
    }
}

// Memory running out while a file is read is not the file's fault: the open
// says so and changes nothing.
TEST_F(DraftorOpen, RunningOutOfMemorySaysSoAndChangesNothing) {
    // Twenty pairs are saved and one is left unsaved, so the saved and current layers differ.
    for (int i = 0; i < 20; ++i) AddPointAndLine();
    SaveAs("coat.kpd");
    AddPointAndLine();  // unsaved work
    const std::string kept = LayerBytes();

    // How many allocations reading the file takes.
    KFile file;
    ASSERT_TRUE(file.Open(Path("coat.kpd")));
    KLayer layer;
    KSizeTable table;
    // The allocations for one direct read of the envelope, with an empty password, bound the sweep
    // over the open.
    const size_t reading = CountAllocations([&] { KPatternEnvelope::Read(file, layer, table, ""); });
    ASSERT_GT(reading, 20u);
    const std::string path = Path("coat.kpd").string();
    SweepAllocationFailures(
        reading, 40, [&] { return m_doc->OpenPath(path); },
        [&](bool opened) {
            // This check runs for each open whose allocation was refused during the read.
            EXPECT_FALSE(opened);
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(LayerBytes(), kept);
            EXPECT_TRUE(m_doc->IsModified());
        });
}

// Memory running out once the file is read, while the opened document takes
// over, puts the open one back whole: layer, size table, path, flag.
TEST_F(DraftorOpen, RunningOutOfMemoryAfterTheReadKeepsTheOpenDocument) {
    for (int i = 0; i < 20; ++i) AddPointAndLine();
    SaveAs("coat.kpd");
    const std::string path = Path("coat.kpd").string();
    // How many allocations a whole open takes, and the read of them.
    const size_t opening = CountAllocations([&] { ASSERT_TRUE(m_doc->OpenPath(path)); });
    KFile file;
    ASSERT_TRUE(file.Open(Path("coat.kpd")));
    KLayer layer;
    KSizeTable table;
    const size_t reading = CountAllocations([&] { KPatternEnvelope::Read(file, layer, table, ""); });
    ASSERT_GT(opening, reading + 12);

    SaveAs("other.kpd");
    AddPointAndLine();  // unsaved work
    // The table rename makes the current size table differ from the file's as well as the layer.
    m_process->GetSizeTable().SetTableName("改");
    const std::string kept = LayerBytes();
    // Every allocation from the end of the read to the end of the open; an
    // open past its last completes whole.
    const size_t refused = SweepAllocationFailuresToTheEnd(
        reading, opening, opening - reading, [&] { return m_doc->OpenPath(path); },
        [&] {
            EXPECT_EQ(m_doc->GetPathName(), path);
            EXPECT_FALSE(m_doc->IsModified());
        },
        [&] {
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(LayerBytes(), kept);
            EXPECT_EQ(m_doc->GetPathName(), Path("other.kpd").string());
            EXPECT_EQ(m_doc->GetAutoSaveName(), "autoother.kpd");
            EXPECT_TRUE(m_doc->IsModified());
        });
    // Refusals must cover all but at most three of the takeover allocations.
    EXPECT_GE(refused + 3, opening - reading);
}

// A save that runs out of memory says so, not that the disk is full, and
// keeps the old file.
TEST_F(DraftorSave, RunningOutOfMemorySaysSoAndKeepsTheFile) {
    for (int i = 0; i < 20; ++i) AddPointAndLine();
    const std::string old = SaveAs("coat.kpd");
    AddPointAndLine();
    // The save is swept with refusals, and each failure must leave the file on disk byte for byte.
    SweepAllocationFailures(
        1, 1, [&] { return m_doc->OnFileSave(); },
        [&](bool saved) {
            EXPECT_FALSE(saved);
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            EXPECT_EQ(ReadFileBytes(Path("coat.kpd")), old);
            EXPECT_TRUE(m_doc->IsModified());
        });
}

TEST_F(DraftorOpen, OpenCommandAsksToSaveAndStopsWhenThatSaveFails) {
    AddPointAndLine();
    SaveAs("coat.kpd");
    AddPointAndLine();
    // With the path in a missing folder, the save that Yes triggers fails. The open must then stop
    // before any file is requested.
    m_doc->SetPathName(Path("missing/coat.kpd").string());
    const size_t chosen = m_ui.FileRequests().size();
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Yes);
    m_doc->OnFileOpen();
    ASSERT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_EQ(m_prompt.Questions()[0], DraftorDoc::kSaveQuestion);
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{DraftorDoc::kSaveFailed});
    EXPECT_EQ(m_ui.FileRequests().size(), chosen);  // no file was chosen
    EXPECT_TRUE(m_doc->IsModified());

    // Cancel stops too; No goes on to the file choice.
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    m_doc->OnFileOpen();
    EXPECT_EQ(m_ui.FileRequests().size(), chosen);
    // No skips the save and goes on to the file request, and the opened file clears the modified
    // flag.
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    m_ui.QueuePath(Path("coat.kpd").string());
    m_doc->OnFileOpen();
    ASSERT_EQ(m_ui.FileRequests().size(), chosen + 1);
    EXPECT_EQ(m_ui.FileRequests().back().filter, DraftorDoc::kOpenFilter);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetPathName(), Path("coat.kpd").string());
}

TEST_F(DraftorOpen, ReplacesLayerAndTableAndSendsTheCommands) {
    m_process->GetSizeTable().SetTableName("女装");
    AddPointAndLine();
    SaveAs("coat.kpd");
    // An undo entry is added so the test can show that the open empties the undo history.
    KGlobalData::GetUndoManage()->_AddTail();
    m_doc->OnNewDocument();
    m_process->GetSizeTable().SetTableName("other");
    // Commands are cleared so that only the open's commands remain, in the order SelectionChanged
    // then LayerReplaced.
    m_commands.Clear();
    ASSERT_TRUE(m_doc->OpenPath(Path("coat.kpd").string()));
    EXPECT_EQ(m_process->GetSizeTable().GetTableName(), "女装");
    // The table name comes back from the file, replacing "other".
    EXPECT_EQ(m_commands.Commands(),
              (std::vector<KCommandEnum>{KCommandEnum::SelectionChanged, KCommandEnum::LayerReplaced}));
    EXPECT_FALSE(KGlobalData::GetUndoManage()->_CanUndo());
    EXPECT_EQ(m_frame.paths.back(), Path("coat.kpd").string());
    EXPECT_EQ(m_doc->GetAutoSaveName(), "autocoat.kpd");
}

TEST_F(DraftorSave, FailedSaveKeepsOldFilePathAndModifiedFlag) {
    AddPointAndLine();
    const std::string old = SaveAs("coat.kpd");
    AddPointAndLine();
    // Into a folder that does not exist (root may write anywhere else).
    m_ui.QueuePath(Path("no/such/folder/coat.kpd").string());
    EXPECT_FALSE(m_doc->OnFileSaveAs());
    EXPECT_EQ(m_prompt.Messages(), std::vector<std::string>{DraftorDoc::kSaveFailed});
    EXPECT_EQ(m_prompt.Captions(), std::vector<std::string>{"保存"});
    EXPECT_EQ(m_doc->GetPathName(), Path("coat.kpd").string());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(ReadFileBytes(Path("coat.kpd")), old);
}

TEST_F(DraftorSave, NewDocumentSaveAsksForAPathAndRegradeQuestionCanStop) {
    AddPointAndLine();
    // A document without a path makes OnFileSave request one; cancelling that request makes the
    // save fail.
    m_ui.QueueCancel();
    EXPECT_FALSE(m_doc->OnFileSave());
    ASSERT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_TRUE(m_ui.FileRequests()[0].save);
    EXPECT_EQ(m_ui.FileRequests()[0].filter, DraftorDoc::kSaveFilter);

    // With AskRegradeOnSave set, save-as asks the regrade question before any file request. The
    // empty answer script gives no, so no path is requested.
    m_process->GetSystemSetting().AskRegradeOnSave = 1;
    const size_t chosen = m_ui.FileRequests().size();
    EXPECT_FALSE(m_doc->OnFileSaveAs());  // answered "no" by the empty script
    EXPECT_EQ(m_ui.FileRequests().size(), chosen);
    EXPECT_EQ(m_prompt.Questions().back(), DraftorDoc::kRegradeQuestion);
    // A yes answer lets the save go on to the queued path and clears the modified flag.
    m_prompt.QueueAnswer(true);
    m_ui.QueuePath(Path("y.kpd").string());
    EXPECT_TRUE(m_doc->OnFileSave());
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(DraftorPassword, OnlyTheExactPasswordOpensOnEveryPath) {
    m_process->GetSystemSetting().PasswordProtect = 1;
    AddPointAndLine();
    const std::string expected = Describe();
    m_ui.QueuePassword("Ab1");
    SaveAs("locked.kpd");
    // The password is stored in the system variables, which lets a later save reuse it without
    // asking.
    EXPECT_TRUE(KFilePassword::IsSet(*KGlobalData::GetSysVariable()));
    // A second save keeps the password without asking again.
    const int asked = m_ui.passwordRequests;
    EXPECT_TRUE(m_doc->OnFileSave());
    EXPECT_EQ(m_ui.passwordRequests, asked);

    m_doc->OnNewDocument();
    const KLayer* fresh = m_doc->GetLayer();
    // A password differing only in case, and a cancelled request, each fail silently. Both leave
    // the fresh layer and an empty path.
    for (const auto& wrong : {std::optional<std::string>("ab1"), std::optional<std::string>()}) {
        wrong ? m_ui.QueuePassword(*wrong) : m_ui.QueuePasswordCancel();
        EXPECT_FALSE(m_doc->OpenPath(Path("locked.kpd").string()));
        EXPECT_EQ(m_doc->GetLayer(), fresh);
        EXPECT_TRUE(m_doc->GetPathName().empty());
    }
    EXPECT_TRUE(m_prompt.Messages().empty());
    // The open command asks as well.
    m_ui.QueuePath(Path("locked.kpd").string());
    m_ui.QueuePassword("Ab1");
    m_doc->OnFileOpen();
    EXPECT_EQ(Describe(), expected);

    // Switched off, a save drops the password.
    m_process->GetSystemSetting().PasswordProtect = 0;
    EXPECT_TRUE(m_doc->OnFileSave());
    const int before = m_ui.passwordRequests;
    EXPECT_TRUE(m_doc->OpenPath(Path("locked.kpd").string()));
    EXPECT_EQ(m_ui.passwordRequests, before);
}

TEST(DraftorDocCombo, GradingMethodToComboItem) {
    // Each pair is a method and its expected combo index: 1, 2 and 4 map to 1, 2 and 3, and every
    // other value maps to 0.
    const int cases[][2] = {{1, 1}, {2, 2}, {4, 3}, {0, 0}, {3, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DraftorDoc::GradingComboIndex(c[0]), c[1]) << c[0];
    }
}
