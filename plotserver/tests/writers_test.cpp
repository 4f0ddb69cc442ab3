/*
 * Checks the HP-GL writers byte for byte. Each device model, or the profile writer, fills a
 * SpoolFile in a temporary folder for each test. The bytes are then compared with golden files,
 * with expected openings or exact strings, or passed to the external hp2xx tool, whose log is
 * parsed. The Written helper picks WritePlot for output kind 0 and WriteSingle for any other kind.
 * Page files go through WritePages, with one SpoolFile for each page. The IOLINE28 dialect is
 * decoded by hand back into polylines and compared with the fixture's coordinates.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/kreadfilebytes.h"
#include "plotserver/output/hpglwriters.h"
#include "plotserver/output/spoolfile.h"
#include "plotserver/testing/plotjobfixture.h"

namespace {

class WritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart between runs and tests.
        m_folder = std::filesystem::temp_directory_path() /
                   ("vzplot-writers-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The bytes a writer stores for the profile's model or kind.
    std::string Written(PlotJobFixture& fixture, const std::string& range = "") {
        // m_count gives each call in a test its own output name.
        const std::filesystem::path path = m_folder / ("out" + std::to_string(m_count++));
        auto file = SpoolFile::Create(path);
        // EXPECT_TRUE is used because ASSERT_* macros only work in void functions.
        EXPECT_TRUE(file);
        // Kind 0 uses the device writer chosen by name and honours the range. Any other kind uses
        // the profile writer, which takes no range.
        if (fixture.Profile().OutputKind == 0) {
            fixture.Job().WritePlot(file.get(), &fixture.Profile(), range);
        } else {
            fixture.Job().WriteSingle("", file.get(), &fixture.Profile());
        }
        // Close must succeed before the bytes are read back from the path.
        EXPECT_TRUE(file->Close());
        return ReadFileBytes(path);
    }

    std::filesystem::path m_folder;
    int m_count = 0;
};

// The bytes compared with the golden file of that name; VZ_UPDATE_GOLDEN=1
// rewrites the golden files instead.
void ExpectGolden(const std::string& bytes, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(VZPLOT_GOLDEN_DIR) / name;
    // When the variable is set to any value, the bytes become the new golden file and nothing is
    // compared.
    if (std::getenv("VZ_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << bytes;
        return;
    }
    EXPECT_EQ(bytes, ReadFileBytes(golden)) << name;
}

struct Model {
    const char* golden;
    const char* device;
    int outputKind;
};
// Five device writers with output kind 0, and the profile writer with kind 1.
const Model kModels[] = {
    {"generic.plt", "HP-GL", 0},     {"ioline60.plt", "IOLINE60AE", 0},
    {"ioline28.plt", "IOLINE28AE", 0}, {"pt.plt", "PT", 0},
    {"wutun.plt", "WUTUN", 0},       {"profilesingle.plt", "any", 1},
};

TEST_F(WritersTest, EveryWriterMatchesItsGoldenFile) {
    for (const Model& model : kModels) {
        PlotJobFixture fixture;
        fixture.Profile().DeviceName = model.device;
        fixture.Profile().OutputKind = model.outputKind;
        fixture.AddTwoPageFixture();
        ExpectGolden(Written(fixture), model.golden);
    }
    PlotJobFixture fixture;
    fixture.AddTwoPageFixture();
    // The unique_ptr vector owns the page files, and targets passes raw pointers to WritePages.
    std::vector<std::unique_ptr<SpoolFile>> files;
    std::vector<SpoolFile*> targets;
    for (int page = 1; page <= 2; ++page) {
        // Both pages share one base name, and PageFileName adds the page number.
        files.push_back(SpoolFile::Create(SpoolFile::PageFileName(m_folder / "pages", page)));
        targets.push_back(files.back().get());
    }
    fixture.Job().WritePages("", targets, &fixture.Profile());
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(files[static_cast<size_t>(page - 1)]->Close());
        ExpectGolden(ReadFileBytes(SpoolFile::PageFileName(m_folder / "pages", page)),
                     "profilepages" + std::to_string(page) + ".plt");
    }
}

TEST_F(WritersTest, ModelChoice) {
    struct Case {
        const char* device;
        const char* opening;
    };
    // Matching ignores case: "ioline60ae-b" gets the IOLINE60 opening and "Caption" gets the PT
    // opening. When both IOLINE names appear, the IOLINE28 opening wins in either order. Unknown
    // or empty names fall back to generic HP-GL.
    const Case cases[] = {
        {"ioline60ae-b", "IN;\r\nPA;\r\nLT;\r\n! PT3"},
        {"IOLINE60AE IOLINE28AE", ";:EC1,"},
        {"x IOLINE28AE IOLINE60AE", ";:EC1,"},
        {"Caption", "IN;\r\n!A400;"},  // "PT" inside a longer word
        {"wutun 2", "IN;\r\nPA;\r\nSP7;"},
        {"HP7475", "IN;DF;PA;"},
        {"", "IN;DF;PA;"},
    };
    for (const Case& c : cases) {
        PlotJobFixture fixture;
        fixture.Profile().DeviceName = c.device;
        fixture.Add({{0, 0}, {10, 10}});
        // rfind with position 0 checks that the output starts with the opening.
        EXPECT_EQ(Written(fixture).rfind(c.opening, 0), 0u) << c.device;
    }
}

TEST_F(WritersTest, GenericCoordinatesAndClosingMove) {
    PlotJobFixture fixture;
    fixture.Add({{0, 0}, {10, 0}, {10, 5}, {0, 0}});  // a closed triangle
    // Each mm is 40 steps, and y runs down from the top of this 5 mm tall plot. So (10,5) becomes
    // 400,0 and (0,0) becomes 0,200. After the drawing, the pen moves up to 2000,0 and pen 0 is
    // selected.
    EXPECT_EQ(Written(fixture),
              "IN;DF;PA;PU0,0;PD0,0;SP7;LT;PU0,200;PD400,200,400,0,0,200;PU2000,0;SP0;PG;");
    // The profile writer ends the same triangle one step right of its start.
    PlotJobFixture single;
    single.Profile().OutputKind = 1;
    single.Add({{0, 0}, {10, 0}, {10, 5}, {0, 0}});
    // Here the final point 0,200 is written as 1,200.
    EXPECT_NE(Written(single).find("PD400,200,400,0,1,200;\r\n"), std::string::npos);
    // No profile or no file: nothing is written, nothing breaks.
    fixture.Job().WritePlot(nullptr, &fixture.Profile(), "");
    fixture.Job().WritePlot(nullptr, nullptr, "");
}

TEST_F(WritersTest, NegativeStepsTruncateTowardZero) {
    PlotJobFixture fixture;
    fixture.Profile().ResolutionX = 1;
    fixture.Profile().ResolutionY = 1;
    fixture.Job().SetOffsets(-2, 0);  // x at -2, -1.2 and -0.7 steps
    fixture.Add({{0, 0}, {0.8, 2}, {1.3, 2}});
    // Found by substring, so the opening and closing commands need not be spelled out.
    EXPECT_NE(Written(fixture).find("PU-1,2;PD0,0,0,0;"), std::string::npos);
}

TEST_F(WritersTest, Ioline60PageEnds) {
    for (int pages : {1, 3}) {
        PlotJobFixture fixture;
        fixture.Profile().DeviceName = "IOLINE60AE";
        // A plot pages*500-1 long fills exactly that many pages, so the page-break marker should
        // appear pages-1 times.
        fixture.Add({{0, 0}, {pages * 500.0 - 1, 10}});
        const std::string bytes = Written(fixture);
        size_t between = 0;
        // Each search restarts one byte past the last match.
        for (size_t at = bytes.find("FR;\r\nSP1;\r\n"); at != std::string::npos;
             at = bytes.find("FR;\r\nSP1;\r\n", at + 1)) {
            ++between;
        }
        EXPECT_EQ(between, static_cast<size_t>(pages - 1)) << pages;
        // The IOLINE60 file ends with this trailer for 1 page and for 3 pages alike.
        const std::string end = "! FR3528 @\r\n! PT3  LL0,0 UR46000,74000 @\r\nSP0;\r\n";
        EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end) << pages;
        // A header with a 20000 by 75184 area must appear somewhere in the file.
        EXPECT_NE(bytes.find("! PT3  LL0,0 UR20000,75184 @\r\n"), std::string::npos);
    }
}

TEST_F(WritersTest, RangeThatKeepsNothingWritesOpeningAndClosing) {
    for (const char* range : {"0", "250"}) {
        PlotJobFixture fixture;
        fixture.Profile().DeviceName = "PT";
        fixture.AddTwoPageFixture();
        // Both ranges leave only the PT opening and closing, with no drawing between them.
        EXPECT_EQ(Written(fixture, range), "IN;\r\n!A400;\r\nPU;\r\nPA0,0;\r\nSP1;\r\nPG;\r\nIN;\r\n")
            << range;
    }
}

// hp2xx reads our HP-GL: it exits 0, complains of no command but the
// device-specific ones, and the drawing spans the fixture's range.
std::string RunHp2xx(const std::filesystem::path& input, const std::filesystem::path& folder,
                     int& status) {
    const std::filesystem::path output = folder / "hp2xx.out";
    const std::filesystem::path log = folder / "hp2xx.log";
    // Paths are single-quoted for the shell. stdin comes from /dev/null, and both output streams
    // go to the log that is returned.
    const std::string command = "hp2xx -m hpgl -f '" + output.string() + "' '" + input.string() +
                                "' > '" + log.string() + "' 2>&1 < /dev/null";
    // system gives 0 only when the shell ran and hp2xx exited 0.
    status = std::system(command.c_str());
    return ReadFileBytes(log);
}

std::set<std::string> IgnoredCommands(const std::string& log) {
    std::set<std::string> ignored;
    for (size_t at = log.find(": ignored"); at != std::string::npos; at = log.find(": ignored", at + 1)) {
        // The two characters before each ": ignored" are taken as the command, so "FR: ignored"
        // adds "FR". A match within the first two bytes is skipped.
        if (at >= 2) ignored.insert(log.substr(at - 2, 2));
    }
    return ignored;
}

TEST_F(WritersTest, Hp2xxReadsTheOutput) {
    struct Case {
        const char* device;
        int outputKind;
        std::set<std::string> ignored;
        const char* range;
    };
    // Page-relative writers span one page; the others all of the plot (the
    // generic closing move runs at y 0, pen 3 is left out by the passes).
    const Case cases[] = {
        {"HP-GL", 0, {}, "(0, 0) ... (27600, 16000)"},
        {"WUTUN", 0, {}, "(-33999, -4399) ... (-6399, 8000)"},
        {"PT", 0, {"FR"}, "(0, 0) ... (20000, 16000)"},
        {"IOLINE60AE", 0, {"LL", "UR", "FR"}, "(0, 0) ... (20000, 16000)"},
        {"any", 1, {}, "(0, 3600) ... (27600, 16000)"},
    };
    for (const Case& c : cases) {
        PlotJobFixture fixture;
        fixture.Profile().DeviceName = c.device;
        fixture.Profile().OutputKind = c.outputKind;
        fixture.AddTwoPageFixture();
        const std::string bytes = Written(fixture);
        const std::filesystem::path input = m_folder / "in.plt";
        // hp2xx reads a file, so the bytes are written out first, and each case overwrites in.plt.
        std::ofstream(input, std::ios::binary) << bytes;
        int status = -1;
        const std::string log = RunHp2xx(input, m_folder, status);
        // The device and the log are printed with each failure, to show hp2xx's complaints.
        EXPECT_EQ(status, 0) << c.device << "\n" << log;
        EXPECT_EQ(IgnoredCommands(log), c.ignored) << c.device << "\n" << log;
        EXPECT_NE(log.find(std::string("Coordinate range: ") + c.range), std::string::npos)
            << c.device << "\n" << log;
    }
    // The page files as well.
    PlotJobFixture fixture;
    fixture.AddTwoPageFixture();
    std::vector<std::unique_ptr<SpoolFile>> files;
    std::vector<SpoolFile*> targets;
    for (int page = 1; page <= 2; ++page) {
        files.push_back(SpoolFile::Create(SpoolFile::PageFileName(m_folder / "pages", page)));
        targets.push_back(files.back().get());
    }
    // Each page file must also pass hp2xx with status 0 and no ignored commands.
    fixture.Job().WritePages("", targets, &fixture.Profile());
    for (auto& file : files) {
        ASSERT_TRUE(file->Close());
        int status = -1;
        const std::string log = RunHp2xx(file->GetPath(), m_folder, status);
        EXPECT_EQ(status, 0) << log;
        EXPECT_TRUE(IgnoredCommands(log).empty()) << log;
    }
}

// The IOLINE28 dialect, which hp2xx does not read: ";:EC1," then per
// polyline "U" x,y, and "D" x,y,... on the next line, "UF" and the page
// advance after each page, "@" at the end. Gives the polylines in plot steps
// with the page advances added; false on anything else.
bool DecodeIoline28(const std::string& bytes, std::vector<std::vector<std::pair<int, int>>>& out) {
    const std::string head = ";:EC1,\r\n";
    // Rejects bytes that do not start with the head or do not end in '@'.
    if (bytes.rfind(head, 0) != 0 || bytes.empty() || bytes.back() != '@') return false;
    // The body lies between the head and the final '@'.
    std::string body = bytes.substr(head.size(), bytes.size() - head.size() - 1);
    // advance sums every UF value so far and is added to the x of later points, so page-relative x
    // becomes plot-wide x.
    long advance = 0;
    size_t at = 0;
    while (at < body.size()) {
        const size_t end = body.find("\r\n", at);
        // Every line, the last one included, must end in CRLF.
        if (end == std::string::npos) return false;
        const std::string line = body.substr(at, end - at);
        at = end + 2;
        if (line.rfind("UF", 0) == 0) {
            // For example, after "UF20000" a point with x 0 decodes as 20000.
            advance += std::stol(line.substr(2));
            continue;
        }
        // A point line starts with U or D and ends with a comma, as in "U0,16000,".
        if (line.empty() || (line[0] != 'U' && line[0] != 'D') || line.back() != ',') return false;
        std::vector<long> numbers;
        // The trailing comma makes p equal line.size() after the last number, so no empty field is
        // parsed.
        for (size_t p = 1; p < line.size();) {
            const size_t comma = line.find(',', p);
            numbers.push_back(std::stol(line.substr(p, comma - p)));
            p = comma + 1;
        }
        if (numbers.size() % 2 != 0) return false;
        if (line[0] == 'U') {
            // A U line opens a new polyline with exactly one point. A D line extends the last
            // polyline and is refused before any U.
            if (numbers.size() != 2) return false;
            out.emplace_back();
        } else if (out.empty()) {
            return false;
        }
        for (size_t k = 0; k < numbers.size(); k += 2) {
            // Only x gets the page advance; y is kept as written.
            out.back().emplace_back(static_cast<int>(numbers[k] + advance), static_cast<int>(numbers[k + 1]));
        }
    }
    return true;
}

TEST_F(WritersTest, Ioline28DecodesToThePlot) {
    PlotJobFixture fixture;
    fixture.Profile().DeviceName = "IOLINE28AE";
    fixture.AddTwoPageFixture();
    std::vector<std::vector<std::pair<int, int>>> polylines;
    ASSERT_TRUE(DecodeIoline28(Written(fixture), polylines));
    // Page 1: the line's first piece, the triangle, pen 3; page 2: the line's
    // second piece and pen 2's polyline, at their place along the plot.
    ASSERT_EQ(polylines.size(), 5u);
    // The line's first piece runs from the start of the plot to x 20000.
    EXPECT_EQ(polylines[0], (std::vector<std::pair<int, int>>{{0, 16000}, {20000, 14840}}));
    // The closed triangle keeps its first and last points equal.
    EXPECT_EQ(polylines[1].front(), polylines[1].back());  // closed, no nudge
    // The second piece starts where the first one ended, which shows the page advance was added.
    EXPECT_EQ(polylines[3].front(), (std::pair<int, int>{20000, 14840}));
    // Pen 2's polyline ends at its plot-wide x of 26800 steps.
    EXPECT_EQ(polylines[4].back(), (std::pair<int, int>{26800, 4400}));
}

}  // namespace
