/*
 * Tests spooling a plot job into the program folder, which each test points at a fresh temporary
 * folder. A PlotJobFixture builds the job and its current profile. Spool fills a list of paths and
 * returns 1 when it spools, or 0 when it writes nothing. The tests check where the files go, how
 * many there are, their page-numbered names and which ones are empty. They also check that a plot
 * too wide for its pages is refused with a prompt, and that SpoolFile does not reuse a taken name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/krecordingprompt.h"
#include "plotserver/output/spoolfile.h"
#include "plotserver/settings/programfolder.h"
#include "plotserver/testing/plotjobfixture.h"

namespace {

class SpoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder's name, so parallel runs and different
        // tests do not share a folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("vzplot-spool-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same pid and test left behind, so FilesInFolder
        // starts at zero.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // Spool writes into the program folder, so the override keeps output here, where the tests
        // can count it.
        OverrideProgramFolderForTesting(m_folder);
    }
    void TearDown() override {
        // The empty path clears the override before the folder is removed.
        OverrideProgramFolderForTesting({});
        std::filesystem::remove_all(m_folder);
    }
    static std::uintmax_t Size(const std::filesystem::path& path) {
        return std::filesystem::file_size(path);
    }
    size_t FilesInFolder() const {
        // Counts every entry at the top level, files and folders alike, without recursing.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_folder), {}));
    }

    std::filesystem::path m_folder;
};

TEST_F(SpoolTest, ModelOutputIsOneFileInTheServerFolder) {
    PlotJobFixture fixture;
    fixture.AddTwoPageFixture();
    std::vector<std::filesystem::path> files;
    ASSERT_EQ(fixture.Job().Spool("", files), 1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path(), m_folder);
    EXPECT_GT(Size(files[0]), 0u);
}

TEST_F(SpoolTest, PageFilesFollowTheXOffset) {
    struct Case {
        int xOffset;
        std::vector<bool> written;  // per page file: holds a page
    };
    // 900 mm on 500 mm pages: a positive offset adds an empty file that is
    // still sent; a negative one cuts more pages than the count says, and
    // each of them gets a file.
    const Case cases[] = {{0, {true, true}}, {200, {true, true, false}}, {-600, {true, true}}};
    for (const Case& c : cases) {
        PlotJobFixture fixture;
        fixture.Profile().OutputKind = 1;
        fixture.Profile().SingleFile = 0;
        fixture.Profile().PageFiles = 1;
        fixture.Job().SetOffsets(c.xOffset, 0);
        // With a zero offset, this 900 mm polyline takes the two expected page files.
        fixture.Add({{0, 0}, {900, 100}}, "1");
        std::vector<std::filesystem::path> files;
        ASSERT_EQ(fixture.Job().Spool("", files), 1) << c.xOffset;
        ASSERT_EQ(files.size(), c.written.size()) << c.xOffset;
        for (size_t i = 0; i < files.size(); ++i) {
            // The last five characters of the name must be "Page" plus the one-based index, which
            // only works while page numbers stay single-digit.
            EXPECT_EQ(files[i].filename().string().substr(files[i].filename().string().size() - 5),
                      "Page" + std::to_string(i + 1));
            // For offset 200, the third file exists but its size is 0.
            EXPECT_EQ(Size(files[i]) > 0, c.written[i]) << c.xOffset << " " << i;
        }
    }
}

TEST_F(SpoolTest, PlotWiderThanThePageWithPageFilesIsRefused) {
    KRecordingPrompt prompt;
    PlotJobFixture fixture;
    fixture.Profile().OutputKind = 1;
    fixture.Profile().SingleFile = 0;
    fixture.Profile().PageFiles = 1;
    fixture.Add({{0, 0}, {100, 1200}});
    std::vector<std::filesystem::path> files;
    EXPECT_EQ(fixture.Job().Spool("", files), 0);
    EXPECT_TRUE(files.empty());
    // The prompt must have recorded exactly one message and one caption.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"绘图机页面宽度设置错误,请重新设置!"});
    EXPECT_EQ(prompt.Captions(), std::vector<std::string>{"页面宽度设置错误"});
    // The refusal leaves no partial file in the folder.
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(SpoolTest, NothingWithoutAUsableProfile) {
    // Each pass breaks one thing: no current profile, a zero page length, or a zero x resolution.
    for (int field = 0; field < 3; ++field) {
        PlotJobFixture fixture;
        fixture.AddTwoPageFixture();
        if (field == 0) fixture.List().SetCurrent(-1);
        if (field == 1) fixture.Profile().PageLength = 0;
        if (field == 2) fixture.Profile().ResolutionX = 0;
        std::vector<std::filesystem::path> files;
        EXPECT_EQ(fixture.Job().Spool("", files), 0) << field;
        EXPECT_EQ(FilesInFolder(), 0u) << field;
    }
}

TEST_F(SpoolTest, TakenNamesAreNeverOverwritten) {
    const std::string stamp = "5937034";
    std::ofstream(m_folder / stamp) << "earlier";
    std::ofstream(m_folder / (stamp + "_2Page3")) << "earlier";
    // With 0, the page file stamp_2Page3 does not block _2. With 3, it does, so the name moves on
    // to _3.
    EXPECT_EQ(SpoolFile::FreeBaseName(m_folder, stamp, 0), m_folder / (stamp + "_2"));
    EXPECT_EQ(SpoolFile::FreeBaseName(m_folder, stamp, 3), m_folder / (stamp + "_3"));
    // Create gives nullptr for an existing path, and the read below shows the old content is still
    // there.
    EXPECT_EQ(SpoolFile::Create(m_folder / stamp), nullptr);
    std::ifstream in(m_folder / stamp);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "earlier");

    // Two spools in one second get two files.
    PlotJobFixture fixture;
    fixture.AddTwoPageFixture();
    std::vector<std::filesystem::path> first, second;
    ASSERT_EQ(fixture.Job().Spool("", first), 1);
    ASSERT_EQ(fixture.Job().Spool("", second), 1);
    // The same job spooled twice must give two different path lists.
    EXPECT_NE(first, second);
}

}  // namespace
