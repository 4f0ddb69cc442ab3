// The conversion of older marker files into marker files, the converter's
// one-file, folder and command-line work, and the built program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "apps/layport/convert/kmarkerconvert.h"
#include "apps/layport/convert/layportconverter.h"
#include "apps/layport/mak/kmakdoc.h"
#include "apps/layport/testing/kmakwriter.h"
#include "marker/import/kmsourcedefaults.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/model/source/kmfile.h"
#include "marker/testing/kmrunpython.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"

namespace {
namespace W = kmakwriter;

// A folder of the test's own, also the program folder (the maker's settings).
class Folder {
public:
    // The name with the process id keeps test processes apart; remove_all clears anything left by
    // an earlier run before SysData is created and the program folder is pointed here.
    explicit Folder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("layport-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path / "SysData");
        KProgramFolder::OverrideForTesting(m_path);
    }
    ~Folder() {
        // The empty path restores the normal program folder before this one is deleted.
        KProgramFolder::OverrideForTesting({});
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // This returns a string rather than a path, so `folder / "a.Kmd"` can go straight to functions
    // that take std::string.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement; a path that cannot
    // be opened writes nothing and reports nothing.
    std::ofstream(path, std::ios::binary) << bytes;
}

W::Piece Piece(const std::string& name) {
    return {name, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{1, 1}, {9, 1}, {9, 4}}, {{2, 2}, {8, 2}},
            {}, {}};
}

// Sources in the order of the Part's example, with the edge cases between:
// 甲 with groups 组一 (a size shorter than the first), 组二 (no sizes) and
// 组三; 乙 without a style; 丙 with two groups; 丁 whose group is empty.
std::vector<W::Source> ExampleSources() {
    W::Style first{"款甲", {}, {}, {}};
    W::Piece front = Piece("前片-M");
    // The odd coordinates test the unit conversion: 2.3456 becomes 2345 and -0.0019 becomes -1.
    front.coarse = {{2.3456, -0.0019}, {10, 0}, {10, 5}, {0, 5}};
    // One inner line of one point, then one mark line of two points and one empty mark line that
    // must still be kept.
    front.inner = {{{3, 3}}};
    front.marks = {{{4, 4}, {5, 5}}, {}};
    first.pieces = {front, Piece("后片-M"), Piece("前片-L"), Piece("后片-L"), Piece("领-M")};
    // The count splits into left (count + 1) / 2 and right count / 2: count 3 gives 2 and 1 for
    // pieces 0 and 2, and count 4 gives 2 and 2 for pieces 1 and 3. Piece 4 is named by no info,
    // so it gets 0 and 0.
    first.infos = {{1, 3, {0, 2}}, {0, 4, {1, 3}}};
    // Sizes pair up by position: M lists pieces 0, 1, 4 and L lists 2, 3, so the third pattern has
    // only 领-M.
    first.groups = {{"组一", {{"M", {0, 1, 4}}, {"L", {2, 3}}}}, {"组二", {}}, {"组三", {{"M", {0}}}}};
    W::Style third{"款丙", {Piece("袖")}, {{0, 0, {0}}}, {{"h0", {{"S", {0}}}}, {"h1", {{"S", {0}}}}}};
    W::Style fourth{"款丁", {Piece("空")}, {}, {{"空组", {}}}};
    return {{"甲", {first}}, {"乙", {}}, {"丙", {third}}, {"丁", {fourth}}};
}

KMakDoc& Load(KMakDoc& doc, const std::string& bytes) {
    KFile file(bytes);
    EXPECT_TRUE(doc.Load(file));
    return doc;
}

}  // namespace

TEST(LayportConvert, ColoursUnitsAndFileIds) {
    const std::pair<int, int32_t> colours[] = {{0, 0x4080E1}, {2, 0x5BADFF}, {9, 0x32CD32},
                                               {12, 0x5BADFF}, {-3, 0}, {-10, 0x4080E1}};
    // The table fixes the results: 12 gives the same colour as 2, -10 the same as 0, and -3 gives
    // 0.
    for (const auto& [index, colour] : colours) EXPECT_EQ(DefaultPATColor(index), colour) << index;
    const std::pair<double, int32_t> units[] = {{2.3456, 2345}, {-0.0019, -1}, {0, 0},
                                                {-2.3456, -2345}, {1e300, INT32_MAX},
                                                {-1e300, INT32_MIN}};
    // Millimetres times 1000, truncated toward zero: 2.3456 gives 2345.6, which becomes 2345, and
    // -0.0019 gives -1.9, which becomes -1. Values outside int32_t clamp to its limits.
    for (const auto& [mm, expected] : units) EXPECT_EQ(ToMarkerUnits(mm), expected) << mm;
    // With no bed the first file id is 1.
    EXPECT_EQ(NextFileID(nullptr), 1);
}

TEST(LayportConvert, TheExampleBecomesFilesGroupsPatternsAndPieces) {
    Folder folder("tree");
    KMakDoc doc;
    // A second marker whose only source has no style follows the first one.
    Load(doc, W::Write({ExampleSources(), {{"其他", {}}}}));
    KMaker maker;
    KMBed* bed = maker.GetLayer()->GetSelBed();
    ASSERT_NE(bed, nullptr);
    ConvertMarker(doc, maker.GetLayer());
    // A null layer is accepted and left alone.
    ConvertMarker(doc, nullptr);  // nothing to fill

    const KMBed::Files& files = bed->GetFile();
    ASSERT_EQ(files.size(), 3u);  // 乙 has no style
    const char* names[] = {"款甲", "款丙", "款丁"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(files[i]->GetName(), names[i]);
        EXPECT_EQ(files[i]->GetFileID(), i + 1);
    }
    // After ids 1 to 3 the next free id is 4.
    EXPECT_EQ(NextFileID(bed), 4);
    // 丁 still makes a file, with no groups, because its style exists; 乙 makes no file at all.
    EXPECT_EQ(files[2]->GetCount(), 0);  // its only group had no size

    // 组二 has no sizes and is dropped; 组一 has a pattern per piece of M.
    const KMFile& first = *files[0];
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetAt(0)->GetName(), "组一");
    EXPECT_EQ(first.GetAt(1)->GetName(), "组三");
    const KMPatternGroup& one = *first.GetAt(0);
    ASSERT_EQ(one.GetCount(), 3);
    EXPECT_EQ(one.GetAt(0)->GetName(), "前片-M");
    EXPECT_EQ(one.GetAt(0)->GetCount(), 2);
    EXPECT_EQ(one.GetAt(2)->GetName(), "领-M");
    // L lists only two pieces, so the third pattern holds just the M piece.
    EXPECT_EQ(one.GetAt(2)->GetCount(), 1);  // L has no third piece

    struct Expected {
        const KMMarkEnding* piece;
        const char* name;
        const char* size;
        int left, right;
        bool direct;
        int32_t colour;
    };
    const Expected pieces[] = {
        {one.GetAt(0)->GetAt(0), "前片-M", "M", 2, 1, true, DefaultPATColor(0)},
        {one.GetAt(0)->GetAt(1), "前片-L", "L", 2, 1, true, DefaultPATColor(0)},
        {one.GetAt(1)->GetAt(0), "后片-M", "M", 2, 2, false, DefaultPATColor(0)},
        {one.GetAt(2)->GetAt(0), "领-M", "M", 0, 0, false, DefaultPATColor(0)},  // no info
        {first.GetAt(1)->GetAt(0)->GetAt(0), "前片-M", "M", 2, 1, true, DefaultPATColor(4)},
        {files[1]->GetAt(0)->GetAt(0)->GetAt(0), "袖", "S", 0, 0, false, DefaultPATColor(3)},
        {files[1]->GetAt(1)->GetAt(0)->GetAt(0), "袖", "S", 0, 0, false, DefaultPATColor(5)},
    };
    for (const Expected& e : pieces) {
        SCOPED_TRACE(std::string(e.name) + " " + e.size);
        EXPECT_EQ(e.piece->GetName(), e.name);
        EXPECT_EQ(e.piece->GetSizeName(), e.size);
        EXPECT_EQ(e.piece->GetLDouble(), e.left);
        EXPECT_EQ(e.piece->GetRDouble(), e.right);
        EXPECT_EQ(e.piece->GetDirect(), e.direct);
        EXPECT_EQ(e.piece->GetFillColor(), e.colour);
        EXPECT_EQ(e.piece->GetPATCount(), 1);
        EXPECT_EQ(e.piece->GetPATRevCount(), 0);
    }
    const KMMarkEnding& front = *one.GetAt(0)->GetAt(0);
    EXPECT_EQ(front.GetStyleName(), "款甲");
    EXPECT_EQ(front.GetGroupName(), "组一");
    const KMOutline& coarse = front.GetCoarseOutline();
    ASSERT_EQ(coarse.GetPointCount(), 5);
    // The first coarse point, (2.3456, -0.0019) mm, in marker units.
    EXPECT_EQ(coarse.x[0], 2345);
    EXPECT_EQ(coarse.y[0], -1);
    // The closing point repeats the first, which turns 4 coarse points into 5.
    EXPECT_EQ(coarse.x[4], coarse.x[0]);
    EXPECT_EQ(coarse.y[4], coarse.y[0]);
    EXPECT_EQ(front.GetCleanOutline().GetPointCount(), 4);
    EXPECT_EQ(front.GetSiliuLine().GetPointCount(), 2);
    // Grain point (8, 2) mm gives x 8000.
    EXPECT_EQ(front.GetSiliuLine().x[1], 8000);
    ASSERT_EQ(front.GetInnerFlagCount(), 1);
    EXPECT_EQ(front.GetAtInnerFlag(0)->GetPointCount(), 1);
    ASSERT_EQ(front.GetFlagLineCount(), 2);
    EXPECT_EQ(front.GetAtFlagLine(0)->GetPointCount(), 2);
    EXPECT_EQ(front.GetAtFlagLine(1)->GetPointCount(), 0);
}

TEST(LayportConvert, TheWrittenMarkerFileReadsBackAndThePythonWalkAgrees) {
    Folder folder("written");
    KMakDoc doc;
    Load(doc, W::Write({ExampleSources()}));
    const std::string target = folder / "a.Kmd";
    // The target is read back twice: by the program's own layer loader and, below, by the Python
    // check.
    ASSERT_TRUE(WriteConvertedMarker(target, doc));
    KFile file;
    ASSERT_TRUE(file.Open(target));
    KMLayer layer;
    ASSERT_TRUE(layer.Load(&file));
    ASSERT_NE(layer.GetSelBed(), nullptr);
    EXPECT_EQ(layer.GetSelBed()->GetFile().size(), 3u);

    // The walk lists files with their ids, then each piece with its size in pattern order: 前片 M
    // then L, 后片 M then L, 领-M, then 组三's 前片-M.
    const std::string walk = kmsample::RunPython(LAYPORT_KMD_CHECK, "'" + target + "'");
    EXPECT_NE(walk.find("files 3\nfile 款甲 id 1\n"), std::string::npos) << walk;
    EXPECT_NE(walk.find("file 款丙 id 2\n  piece 袖 size S\n  piece 袖 size S\nfile 款丁 id 3\n"),
              std::string::npos)
        << walk;
    EXPECT_NE(walk.find("  piece 前片-M size M\n  piece 前片-L size L\n  piece 后片-M size M\n"
                        "  piece 后片-L size L\n  piece 领-M size M\n  piece 前片-M size M\n"),
              std::string::npos)
        << walk;
    EXPECT_NE(walk.find("groups 0"), std::string::npos) << walk;

    // An empty document still writes a marker file, without files.
    KMakDoc empty;
    // A document with no markers.
    Load(empty, W::Write({}));
    ASSERT_TRUE(WriteConvertedMarker(folder / "empty.Kmd", empty));
    const std::string none = kmsample::RunPython(LAYPORT_KMD_CHECK, "'" + (folder / "empty.Kmd") + "'");
    EXPECT_NE(none.find("files 0"), std::string::npos) << none;
    // A target that cannot be written answers false.
    EXPECT_FALSE(WriteConvertedMarker(folder / "no/such/folder/a.Kmd", doc));
    EXPECT_FALSE(WriteConvertedMarker("", doc));
}

TEST(LayportConverterNames, TargetsAndFileNames) {
    const std::pair<const char*, const char*> targets[] = {
        {"/m/a.mak", "/m/a.Kmd"}, {"/m/a.b.MAK", "/m/a.b.Kmd"}, {"/m/name", ""}, {"x.", "x.Kmd"}};
    for (const auto& [source, target] : targets) {
        EXPECT_EQ(LayportConverter::TargetPath(source), target) << source;
    }
    // The part after the last slash, or the whole name when there is none.
    EXPECT_EQ(LayportConverter::FileNamePart("/m/a.Kmd"), "a.Kmd");
    EXPECT_EQ(LayportConverter::FileNamePart("a.Kmd"), "a.Kmd");
}

class LayportDialogWork : public testing::Test {
protected:
    std::string Good(const std::string& name) {
        const std::string path = m_folder / name;
        WriteBytes(path, W::Write({ExampleSources()}));
        return path;
    }
    // Members are built in order, so the program folder is set before the prompt, chooser and
    // converter exist, and it is removed only after they are destroyed.
    Folder m_folder{"dialog"};
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
    LayportConverter m_converter;
};

TEST_F(LayportDialogWork, OneFileLogsItsTargetAndASecondOneAnEmptyLineFirst) {
    const std::string a = Good("a.mak");
    // A cancelled choice converts nothing and leaves the log empty.
    m_chooser.QueueCancel();
    m_converter.OnConvertFile();
    EXPECT_TRUE(m_converter.GetLog().empty());
    m_chooser.QueuePath(a);
    m_converter.OnConvertFile();
    // The log pairs the full source path with the target's file name only.
    EXPECT_EQ(m_converter.GetLog(), std::vector<std::string>{a + "---->a.Kmd"});
    EXPECT_TRUE(std::filesystem::exists(m_folder / "a.Kmd"));
    EXPECT_EQ(m_chooser.Requests()[0].filter, LayportConverter::kOpenFilter);
    m_chooser.QueuePath(a);
    m_converter.OnConvertFile();
    // Each conversion after the first adds an empty line before its entry.
    EXPECT_EQ(m_converter.GetLog(),
              (std::vector<std::string>{a + "---->a.Kmd", "", a + "---->a.Kmd"}));
    EXPECT_TRUE(m_prompt.Messages().empty());
}

TEST_F(LayportDialogWork, FailuresSayWhyAndKeepAnEarlierTarget) {
    const std::string a = Good("a.mak");
    m_chooser.QueuePath(a);
    m_converter.OnConvertFile();
    const std::string before = ReadFileBytes(m_folder / "a.Kmd");
    ASSERT_FALSE(before.empty());
    // The same file damaged: the read fails, the earlier target stays.
    WriteBytes(a, "MARK damaged");
    m_chooser.QueuePath(a);
    m_converter.OnConvertFile();
    EXPECT_EQ(ReadFileBytes(m_folder / "a.Kmd"), before);
    // A failed conversion adds nothing to the log in single-file mode.
    EXPECT_EQ(m_converter.GetLog().size(), 1u);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], LayportConverter::kReadFailed);
    EXPECT_EQ(m_prompt.Captions()[0], LayportConverter::kAppTitle);

    m_chooser.QueuePath(m_folder / "missing.mak");
    m_converter.OnConvertFile();
    EXPECT_EQ(m_prompt.Messages().back(), LayportConverter::kOpenFailed);
    EXPECT_EQ(m_prompt.Captions().back(), LayportConverter::kOpenCaption);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing.Kmd"));

    // No "." in the name: its target can never be written.
    const std::string bare = m_folder / "bare";
    WriteBytes(bare, W::Write({ExampleSources()}));
    m_chooser.QueuePath(bare);
    m_converter.OnConvertFile();
    // TargetPath gives "" for a name without ".", so the write fails with the save message, not
    // the read one.
    EXPECT_EQ(m_prompt.Messages().back(), LayportConverter::kSaveFailed);
    EXPECT_EQ(m_prompt.Captions().back(), LayportConverter::kSaveCaption);
    EXPECT_EQ(m_converter.GetLog().size(), 1u);
}

TEST_F(LayportDialogWork, AFolderConvertsItsMakFilesAndReportsOnce) {
    const std::string x = Good("x.mak");
    const std::string y = Good("y.mak");
    std::filesystem::create_directories(m_folder.Path() / "z.mak");
    WriteBytes(m_folder / "w.mak", "not a marker file");
    WriteBytes(m_folder / "w.Kmd", "earlier");
    WriteBytes(m_folder / "v.MAK", W::Write({}));  // another letter case
    m_chooser.QueuePath(x);
    // Choosing one file converts the lower-case .mak files beside it in name order. The folder
    // z.mak is skipped, the unreadable w.mak is logged as a failure and its earlier target kept,
    // and v.MAK is left out because its case differs.
    m_converter.OnConvertFolder();
    const std::string w = m_folder / "w.mak";
    EXPECT_EQ(m_converter.GetLog(), (std::vector<std::string>{w + "---->转换失败",
                                                              x + "---->x.Kmd", y + "---->y.Kmd"}));
    EXPECT_EQ(ReadFileBytes(m_folder / "w.Kmd"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "v.Kmd"));
    // One read-failure message for w.mak, then a single completion message at the end.
    EXPECT_EQ(m_prompt.Messages(), (std::vector<std::string>{LayportConverter::kReadFailed,
                                                             LayportConverter::kDone}));
    EXPECT_EQ(m_prompt.Captions().back(), LayportConverter::kDoneCaption);

    // A chosen name in capitals keeps the capital files only; one without
    // "." or with another extension converts nothing.
    EXPECT_EQ(LayportConverter::FolderSources(m_folder / "v.MAK"),
              std::vector<std::string>{m_folder / "v.MAK"});
    // A name with no folder part lists nothing either.
    for (const std::string& chosen : {m_folder / "name", m_folder / "a.txt", std::string("a.mak")}) {
        EXPECT_TRUE(LayportConverter::FolderSources(chosen).empty()) << chosen;
    }
    m_chooser.QueuePath(m_folder / "a.txt");
    m_converter.OnConvertFolder();
    // Choosing a.txt logs nothing and shows no message: the counts are unchanged.
    EXPECT_EQ(m_converter.GetLog().size(), 3u);
    EXPECT_EQ(m_prompt.Messages().size(), 2u);
}

TEST(LayportProgram, TheCommandLineConvertsOneFileWithoutAWindow) {
    Folder folder("program");
    WriteBytes(folder / "a.mak", W::Write({ExampleSources()}));
    WriteBytes(folder / "gone.Kmd", "earlier");
    auto run = [&](const std::string& argument) {
        // Relative names mean the folder the program starts in; no display.
        const std::string command = "cd '" + folder.Path().string() +
                                    "' && env -u DISPLAY -u QT_QPA_PLATFORM '" LAYPORT_PROGRAM
                                    "' '" + argument + "' 2>&1";
        // The deleter closes the pipe if the lambda leaves early; on the normal path it is
        // released and closed by hand to get the exit status.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
        const int status = ::pclose(pipe.release());
        // A program killed by a signal reports -1.
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
    };
    const auto [converted, convertedOut] = run("a.mak");
    EXPECT_EQ(converted, 0) << convertedOut;
    KFile file;
    ASSERT_TRUE(file.Open(folder / "a.Kmd"));
    KMLayer layer;
    EXPECT_TRUE(layer.Load(&file));
    EXPECT_EQ(layer.GetSelBed()->GetFile().size(), 3u);

    const auto [missing, missingOut] = run("gone.mak");
    // A missing source ends the program with status 1 and its open-failure text, and the earlier
    // gone.Kmd stays as it was.
    EXPECT_EQ(missing, 1);
    EXPECT_NE(missingOut.find(LayportConverter::kOpenFailed), std::string::npos) << missingOut;
    EXPECT_EQ(ReadFileBytes(folder / "gone.Kmd"), "earlier");
}
