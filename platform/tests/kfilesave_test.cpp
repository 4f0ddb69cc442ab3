#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/file/katomicfilewriter.h"
#include "platform/file/kfile.h"
#include "platform/file/ksavename.h"
#include "platform/testing/kallocationfailure.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder of its own for each test, removed afterwards.
class KFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vz_kfile_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        KFile file;
        return file.Open(path) ? file.Bytes() : "<unreadable>";
    }
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

TEST_F(KFileOnDisk, OpenReadsRegularFilesOnly) {
    const fs::path plain = m_folder / "plain.kpd";
    Write(plain, std::string("\x01\x00\x00\x00tail", 8));
    const fs::path empty = m_folder / "empty.kpd";
    Write(empty, "");
    const fs::path fifo = m_folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = m_folder / "huge.kpd";  // sparse: no disk space taken
    Write(huge, "");
    fs::resize_file(huge, KFile::kMaxOpenBytes + 1);

    struct Case { fs::path path; bool ok; size_t length; };
    const Case cases[] = {
        {plain, true, 8},        {empty, true, 0},          {m_folder, false, 0},
        {fifo, false, 0},        {"/dev/null", false, 0},   {"/dev/zero", false, 0},
        {huge, false, 0},        {m_folder / "missing", false, 0},
    };
    for (const Case& c : cases) {
        KFile file(std::string("old"));
        EXPECT_EQ(file.Open(c.path), c.ok) << c.path;
        EXPECT_EQ(file.GetLength(), c.ok ? c.length : 3u) << c.path;  // unchanged on failure
    }
}

// Writes grow the room past its first size; reading the content between
// writes, and starting over for a next piece, keep every byte in place.
TEST(KFile, WritesGrowTheRoomAndStartOverForPieces) {
    KFile file;
    std::string expected;
    for (int32_t i = 0; i < 300; ++i) {
        file.WriteInt(i);
        expected.append(reinterpret_cast<const char*>(&i), sizeof i);
        if (i == 10 || i == 200) {
            EXPECT_EQ(file.Bytes(), expected) << i;
        }
    }
    EXPECT_EQ(file.Bytes(), expected);
    EXPECT_EQ(file.Written(), expected);
    file.Restart();
    EXPECT_EQ(file.GetLength(), 0u);
    file.WriteText("tail");
    EXPECT_EQ(file.Bytes(), std::string("\x04\0\0\0tail", 8));
}

// A file written in pieces commits whole; a writer dropped unfinished, or
// whose target cannot be made, leaves the old file and no temporary file.
TEST_F(KFileOnDisk, WritersCommitPiecesWholeOrNothing) {
    const fs::path target = m_folder / "doc.kpd";
    {
        KAtomicFileWriter writer(target);
        ASSERT_TRUE(writer.ok());
        EXPECT_TRUE(writer.Write("first "));
        EXPECT_TRUE(writer.Write("second"));
        EXPECT_TRUE(writer.Commit());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Read(target), "first second");
    {
        KAtomicFileWriter dropped(target);
        EXPECT_TRUE(dropped.Write("half"));
    }
    KAtomicFileWriter nowhere(m_folder / "missing" / "doc.kpd");
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.Write("x"));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_EQ(Read(target), "first second");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.kpd"}));
}

TEST(KFile, WritesAppendAndOverwriteInPlace) {
    KFile file;
    file.WriteInt(0);
    ASSERT_TRUE(file.Seek(2));
    file.WriteInt(-1);  // across the end: two bytes overwritten, two appended
    const std::string expected("\x00\x00\xff\xff\xff\xff", 6);
    EXPECT_EQ(file.Bytes(), expected);
    EXPECT_EQ(file.GetPosition(), 6u);
}

TEST_F(KFileOnDisk, SaveKeepsTheModeAndNeverTouchesTheUmask) {
    const fs::path kept = m_folder / "private.kpd";
    Write(kept, "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(SaveFileAtomically(kept, "new"));
    const fs::path fresh = m_folder / "new.kpd";
    ASSERT_TRUE(SaveFileAtomically(fresh, "x"));
    EXPECT_EQ(::umask(mask), 027);  // still what this test set
    EXPECT_EQ(Mode(kept), 0640u);
    EXPECT_EQ(Mode(fresh), 0640u);  // 0666 less the umask
    EXPECT_EQ(Read(kept), "new");

    ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
    ASSERT_TRUE(SaveFileAtomically(kept, "again"));
    EXPECT_EQ(Mode(kept), 0600u);
}

TEST_F(KFileOnDisk, SaveWritesThroughSymbolicLinks) {
    fs::create_directory(m_folder / "real");
    const fs::path real = m_folder / "real" / "doc.kpd";
    Write(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink("real/doc.kpd", m_folder / "link.kpd");  // relative
    fs::create_symlink(m_folder / "link.kpd", m_folder / "chain.kpd");

    ASSERT_TRUE(SaveFileAtomically(m_folder / "chain.kpd", "new"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "link.kpd"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "chain.kpd"));
    EXPECT_EQ(Read(real), "new");
    EXPECT_EQ(Mode(real), 0600u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"chain.kpd", "link.kpd", "real"}));

    fs::create_symlink("loop.kpd", m_folder / "loop.kpd");
    EXPECT_FALSE(SaveFileAtomically(m_folder / "loop.kpd", "x"));
}

TEST_F(KFileOnDisk, LongestNamesSave) {
    const std::string ascii(255, 'a');
    std::string chinese;
    while (chinese.size() + 3 <= 255) {
        chinese += "长";  // three UTF-8 bytes: the temporary name is cut between characters
    }
    for (const std::string& name : {ascii, chinese}) {
        ASSERT_TRUE(SaveFileAtomically(m_folder / name, "bytes")) << name.size();
        EXPECT_EQ(Read(m_folder / name), "bytes");
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
        fs::remove(m_folder / name);
    }
}

// Ends the process: 0 when the save succeeded, 3 when it failed.
[[noreturn]] void SaveUnderSizeLimit(const fs::path& target, const std::string& bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(SaveFileAtomically(target, bytes) ? 0 : 3);
}

// A failed save leaves the old bytes and mode, and no temporary file.
TEST_F(KFileOnDisk, FailedSavesLeaveTheOldFile) {
    const fs::path target = m_folder / "doc.kpd";
    const std::string old = "old bytes";
    Write(target, old);
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const std::string big(64 * 1024, 'n');

    // The rename fails: a folder stands where the file should go.
    fs::create_directory(m_folder / "folder.kpd");
    EXPECT_FALSE(SaveFileAtomically(m_folder / "folder.kpd", "x"));
    // No folder to create the temporary file in.
    EXPECT_FALSE(SaveFileAtomically(m_folder / "missing" / "doc.kpd", "x"));
    // A failed stream never reaches the disk.
    KFile failed;
    failed.WriteInt(1);
    failed.SetFailed();
    EXPECT_FALSE(failed.SaveAs(target));
    // The write fails: a file size limit below the content, set in a child
    // process so this one keeps its limits. SIGXFSZ ignored makes write() fail
    // with EFBIG instead of ending the child.
    EXPECT_EXIT(SaveUnderSizeLimit(target, big), ::testing::ExitedWithCode(3), "");

    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(Mode(target), 0604u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.kpd", "folder.kpd"}));
    EXPECT_TRUE(fs::is_empty(m_folder / "folder.kpd"));
}

// The offered save path: always a file name, in a folder that is there.
TEST_F(KFileOnDisk, ASaveNameIsAFileInAFolderThatExists) {
    Write(m_folder / "plain", "x");
    const struct {
        const char* what;
        fs::path folder;
        std::string current;
        fs::path expected;
    } cases[] = {
        {"new, folder missing", m_folder / "a" / "b", "", m_folder / "a" / "b" / "new.kpd"},
        {"opened elsewhere", m_folder / "a", "/x/coat.kpd", m_folder / "a" / "coat.kpd"},
        {"folder ends in a slash", m_folder / "c" / "", "", m_folder / "c" / "new.kpd"},
        {"folder under a file", m_folder / "plain" / "d", (m_folder / "e.kpd").string(), m_folder / "e.kpd"},
        {"no folder, never saved", fs::path(), "", "new.kpd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KSaveName::Propose(c.folder, c.current, "new.kpd"), c.expected.string()) << c.what;
        EXPECT_TRUE(fs::is_directory(fs::path(KSaveName::Propose(c.folder, c.current, "new.kpd")).parent_path()) ||
                    c.folder.empty())
            << c.what;
    }
}

// A save killed before its rename leaves its temporary file; the next save
// of that target removes it, and only the temporary files of that target
// that are older than its own.
TEST_F(KFileOnDisk, NextSaveRemovesWhatAKilledSaveLeft) {
    const fs::path target = m_folder / "doc.kpd";
    Write(target, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KAtomicFileWriter writer(target);
        writer.Write(std::string(1 << 20, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = Entries();
    ASSERT_EQ(left.size(), 2u);
    const std::string killed = left[0];
    ASSERT_EQ(killed.rfind(".doc.kpd.", 0), 0u) << killed;

    // Dated an hour back (the kill) or ahead (a save still writing).
    auto dated = [&](const std::string& name, time_t shift) {
        Write(m_folder / name, "t");
        const struct timespec when[2] = {{time(nullptr) + shift, 0}, {time(nullptr) + shift, 0}};
        ::utimensat(AT_FDCWD, (m_folder / name).c_str(), when, 0);
    };
    dated(killed, -3600);
    dated(".doc.kpd.Ab3dEf7h", -3600);
    const std::vector<std::string> kept = {
        ".doc.kpd.Running1",   // newer than the save
        ".doc.kpd.short",      // not eight letters
        ".doc.kpd.Ab3dEf7h9",  // nine
        ".doc.kpd.Ab-dEf7h",   // not a letter or digit
        ".doc.kpdX.Ab3dEf7h",  // another target's
        "doc.kpd.Ab3dEf7h",    // not hidden
    };
    for (const std::string& name : kept) dated(name, name == kept[0] ? 3600 : -3600);
    fs::create_directory(m_folder / ".doc.kpd.Folder12");
    fs::last_write_time(m_folder / ".doc.kpd.Folder12", fs::file_time_type::clock::now() - std::chrono::hours(1));

    ASSERT_TRUE(SaveFileAtomically(target, "new"));
    EXPECT_EQ(Read(target), "new");
    std::vector<std::string> expected = kept;
    expected.push_back(".doc.kpd.Folder12");
    expected.push_back("doc.kpd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

// Running out of memory in a save ends that save, never the program, and
// leaves the old file or the new one whole: the tidying of earlier
// temporary files reads the folder too.
TEST_F(KFileOnDisk, RunningOutOfMemoryInASaveEndsOnlyTheSave) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    const fs::path target = m_folder / "doc.kpd";
    Write(target, "old");
    for (int i = 0; i < 5; ++i) {
        Write(m_folder / ("other" + std::to_string(i) + ".kpd"), "x");
    }
    const size_t saving = CountAllocations([&] { ASSERT_TRUE(SaveFileAtomically(target, "old")); });
    SweepAllocationFailures(
        saving, saving,
        [&] {
            try {
                return SaveFileAtomically(target, "new") ? 1 : 0;
            } catch (const std::bad_alloc&) {
                return -1;
            }
        },
        [&](int) {
            const std::string now = Read(target);
            EXPECT_TRUE(now == "old" || now == "new") << now;
            Write(target, "old");
        });
}

}  // namespace
