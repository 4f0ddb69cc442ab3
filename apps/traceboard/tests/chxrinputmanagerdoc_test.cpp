// The document over the digitized layer: open, save, new and the question
// before work is dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/document/traceboardviewhost.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/file/kfile.h"
#include "platform/ui/kcommandguard.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/kzerofilledtails.h"

namespace {

// The view as the document sees it.
class StandInView : public TraceboardViewHost {
public:
    bool HasView() const override { return hasView; }
    void ZoomFull() override { ++zooms; }
    // The pane lists the pieces, as the window's does.
    void RefreshPieceList() override {
        ++refreshes;
        listed.assign(8, std::string(40, 'x'));
    }
    bool hasView = true;
    std::vector<std::string> listed;
    int zooms = 0;
    int refreshes = 0;
};

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

class TraceboardDocument : public testing::Test {
protected:
    void SetUp() override {
        m_document.SetViewHost(&m_view);
        m_document.OnNewDocument();
    }
    // A file of two pieces, written by the layer itself.
    std::filesystem::path TwoPieceFile() {
        KDLayer layer;
        layer.Add(kdsample::FullPiece());
        layer.Add(kdsample::FullPiece());
        const std::filesystem::path path = m_folder.Path() / "two.dig";
        EXPECT_EQ(layer.SaveFile(path), 1);
        return path;
    }

    KTraceFolder m_folder{"traceboard-doc"};
    KRecordingPrompt m_prompt;
    CHXRInputManagerApp m_process;
    CHXRInputManagerDoc m_document{m_process.GetBaseDoc()};
    StandInView m_view;
};

TEST_F(TraceboardDocument, ProcessObjectsStartEmptyWithThePaleBlueView) {
    EXPECT_TRUE(m_process.GetGroupNames().empty());
    EXPECT_EQ(m_process.GetSystemSetting().viewColour, 0xECF2FBu);
    EXPECT_EQ(KBaseDoc::GetBaseDoc(), &m_process.GetBaseDoc());
    EXPECT_EQ(CHXRInputManagerDoc::GetDoc(), &m_document);
    EXPECT_EQ(&m_document.GetLayer(), KBaseDoc::GetDLayer());
}

TEST_F(TraceboardDocument, OpenFitsTheViewAndRefreshesThePane) {
    const std::filesystem::path path = TwoPieceFile();
    m_view.refreshes = 0;
    ASSERT_TRUE(m_document.OnOpenDocument(path.string()));
    EXPECT_EQ(m_document.GetLayer().GetCount(), 2);
    EXPECT_EQ(m_document.GetPathName(), path.string());
    EXPECT_EQ(m_view.zooms, 1);
    EXPECT_EQ(m_view.refreshes, 1);
    EXPECT_FALSE(m_document.IsModified());

    // Without a view nothing is asked of it.
    m_view.hasView = false;
    ASSERT_TRUE(m_document.OnOpenDocument(path.string()));
    EXPECT_EQ(m_view.zooms, 1);
}

TEST_F(TraceboardDocument, DamagedFilesAreRefusedAndChangeNothing) {
    const std::filesystem::path good = TwoPieceFile();
    ASSERT_TRUE(m_document.OnOpenDocument(good.string()));
    const std::string bytes = ReadFileBytes(good);
    struct Case {
        std::string name;
        std::string content;
    };
    std::vector<Case> cases = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"wrong magic", "Digix" + bytes.substr(5)},
        {"empty", ""},
        {"header only", bytes.substr(0, 17)},
    };
    // What an interrupted write can leave: the length kept, the body zeroed.
    for (const auto& [from, zeroed] : ZeroFilledTails(bytes)) {
        cases.push_back({"zeroed from " + std::to_string(from), zeroed});
    }
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const std::filesystem::path path = m_folder.Path() / "damaged.dig";
        WriteAll(path, damaged.content);
        const size_t before = m_prompt.Messages().size();
        EXPECT_FALSE(m_document.OnOpenDocument(path.string()));
        ASSERT_EQ(m_prompt.Messages().size(), before + 1);
        EXPECT_EQ(m_prompt.Messages().back(), "文件可能被损坏,读取失败!");
        EXPECT_EQ(m_document.GetLayer().GetCount(), 2);
        EXPECT_EQ(m_document.GetPathName(), good.string());
    }
    // A path that is no file cannot be opened: that is not a damaged file.
    for (const std::filesystem::path& path : {m_folder.Path() / "missing.dig", m_folder.Path()}) {
        EXPECT_FALSE(m_document.OnOpenDocument(path.string()));
        EXPECT_EQ(m_prompt.Messages().back(), "文件打开失败!");
        EXPECT_EQ(m_prompt.Captions().back(), "打开");
        EXPECT_EQ(m_document.GetLayer().GetCount(), 2);
        EXPECT_EQ(m_document.GetPathName(), good.string());
    }
}

// Memory running out anywhere in an open is not the file's fault: the open
// says so, and the open document stays whole with its path, even once the
// opened one was swapped in and the view was being refreshed.
TEST_F(TraceboardDocument, RunningOutOfMemoryOpeningKeepsTheOpenDocument) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    const std::string path = TwoPieceFile().string();
    const size_t opening = CountAllocations([&] { ASSERT_TRUE(m_document.OnOpenDocument(path)); });
    ASSERT_GT(opening, 10u);
    m_document.OnNewDocument();
    m_document.GetLayer().Add(kdsample::FullPiece());  // unsaved work
    KFile kept;
    m_document.GetLayer().Save(&kept);
    // The last few may lie past the end of an open, whose count moves with
    // the room the recorders have left: such an open completes whole.
    size_t refused = 0;
    bool completed = false;
    SweepAllocationFailures(
        opening, opening, [&] { return m_document.OnOpenDocument(path); },
        [&](bool opened) {
            if (opened || completed) {
                EXPECT_TRUE(opened);
                EXPECT_EQ(m_document.GetLayer().GetCount(), 2);
                EXPECT_EQ(m_document.GetPathName(), path);
                completed = true;
                return;
            }
            ++refused;
            ASSERT_FALSE(m_prompt.Messages().empty());
            EXPECT_EQ(m_prompt.Messages().back(), KCommandGuard::kOutOfMemory);
            KFile now;
            m_document.GetLayer().Save(&now);
            EXPECT_EQ(now.Bytes(), kept.Bytes());
            EXPECT_TRUE(m_document.GetPathName().empty());
            EXPECT_TRUE(m_document.IsModified());
        });
    EXPECT_GE(refused + 3, opening);
}

TEST_F(TraceboardDocument, SaveRoundTripsAndAFailedSaveKeepsTheOldFile) {
    const std::filesystem::path path = TwoPieceFile();
    ASSERT_TRUE(m_document.OnOpenDocument(path.string()));
    const std::string before = ReadFileBytes(path);
    m_document.GetLayer().Add(kdsample::FullPiece());
    EXPECT_TRUE(m_document.IsModified());

    const std::filesystem::path nowhere = m_folder.Path() / "missing-folder" / "x.dig";
    EXPECT_FALSE(m_document.OnSaveDocument(nowhere.string()));
    EXPECT_EQ(m_prompt.Messages().back(), "磁盘空间不足或文件路径错误!");
    EXPECT_EQ(m_document.GetPathName(), path.string());
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(ReadFileBytes(path), before);

    ASSERT_TRUE(m_document.DoFileSave());
    EXPECT_FALSE(m_document.IsModified());
    KDLayer reread;
    ASSERT_EQ(reread.LoadFile(path), 1);
    EXPECT_EQ(reread.GetCount(), 3);
}

TEST_F(TraceboardDocument, NewAfterAPieceWasAddedAsksAndUnchangedDocumentsDoNot) {
    EXPECT_TRUE(m_document.SaveModified());
    EXPECT_TRUE(m_prompt.Questions().empty());

    m_document.GetLayer().Add(kdsample::FullPiece());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    EXPECT_FALSE(m_document.SaveModified());
    ASSERT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_EQ(m_prompt.Questions()[0], "文档是否需要保存?");

    m_prompt.QueueAnswer(KPrompt::AnswerEnum::No);
    EXPECT_TRUE(m_document.SaveModified());

    // Yes with no path asks where; the chosen file then holds the piece.
    KScriptedFileChooser chooser;
    const std::filesystem::path chosen = m_folder.Path() / "traced.dig";
    chooser.QueuePath(chosen.string());
    m_prompt.QueueAnswer(KPrompt::AnswerEnum::Yes);
    EXPECT_TRUE(m_document.SaveModified());
    EXPECT_EQ(m_document.GetPathName(), chosen.string());
    EXPECT_FALSE(m_document.IsModified());

    const int refreshes = m_view.refreshes;
    EXPECT_TRUE(m_document.OnNewDocument());
    EXPECT_EQ(m_document.GetLayer().GetCount(), 0);
    EXPECT_TRUE(m_document.GetPathName().empty());
    EXPECT_EQ(m_view.refreshes, refreshes + 1);
}
