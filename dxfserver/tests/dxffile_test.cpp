// The component's classes made directly: files saved and loaded back as DXF
// and BDXF, the piece geometry (Rotate, MakeTurnPoints, GetRect), inserts read
// as file coordinates, damaged files, and an outside reader (python3-ezdxf)
// auditing what we write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "dxfserver/testing/dxfdirectfactories.h"
#include "platform/testing/klocaletest.h"

namespace {

using DxfSample::kDirect;

using FileRef = DxfRef<IDxfFile>;

// The factory's one reference goes into the FileRef, so the file is freed along with it.
FileRef SampleFile() { return FileRef::Adopt(DxfSample::MakeFile(kDirect)); }
FileRef EmptyFile() { return FileRef::Adopt(kDirect.file()); }

// A folder of this test process (ctest runs the cases in parallel
// processes), removed at exit.
struct TestFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vzdxf-" + std::to_string(::getpid()));
    TestFolder() { std::filesystem::create_directories(path); }
    ~TestFolder() {
        // The error_code overload keeps remove_all from throwing while statics are torn down at
        // exit.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder() {
    // Built on first use; its destructor runs at program exit and removes the folder with
    // everything the tests wrote.
    static const TestFolder folder;
    return folder.path;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode and istreambuf_iterator read every byte unchanged, so two saves compare exactly.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DxfFileRoundTrip, EveryFieldBackAsDxfAndBdxf) {
    for (const char* name : {"sample.dxf", "sample.BDXF"}) {
        // Only the upper-case BDXF name turns on the dump's size table, groups and rule names; for
        // sample.dxf those parts are left out of both dumps.
        const bool bdxf = std::string(name).ends_with("BDXF");
        const auto path = Folder() / name;
        FileRef written = SampleFile();
        ASSERT_EQ(written->Save(path.c_str(), 0, 0), S_OK) << name;
        FileRef read = EmptyFile();
        ASSERT_EQ(read->Load(path.c_str()), S_OK) << name;
        EXPECT_EQ(DxfSample::Dump(read.Get(), bdxf), DxfSample::Dump(written.Get(), bdxf)) << name;
        // Saving what was read gives the same bytes.
        const auto again = Folder() / (std::string("again-") + name);
        ASSERT_EQ(read->Save(again.c_str(), 0, 0), S_OK);
        EXPECT_EQ(ReadWhole(again), ReadWhole(path)) << name;
    }
}

TEST(DxfFileRoundTrip, PlainDxfKeepsNoSizeTableGroupsOrRuleNames) {
    const auto path = Folder() / "plain.dxf";
    ASSERT_EQ(SampleFile()->Save(path.c_str(), 0, 0), S_OK);
    FileRef read = EmptyFile();
    ASSERT_EQ(read->Load(path.c_str()), S_OK);
    IDxfSizeTable* table = nullptr;
    // The answer for a file with no table is S_FALSE, not a failure.
    EXPECT_EQ(read->GetSizeTable(&table), S_FALSE);
    // Starts at -1, so a call that writes nothing fails the check.
    int32_t groups = -1;
    read->GetGroupCount(&groups);
    EXPECT_EQ(groups, 0);
}

TEST(DxfFileLoad, DamagedFilesAnswerNegativeAndChangeNothing) {
    std::string bytes;
    FileRef sample = SampleFile();
    // The cast reaches ToBytes, a member of the class that is not on the interface, to get the
    // sample's own encoded bytes for truncating.
    ASSERT_TRUE(static_cast<DxfFile*>(sample.Get())->ToBytes(true, bytes));
    const auto path = Folder() / "damaged.bdxf";
    // Half the bytes, all but the last five, text with control bytes and an empty file cover
    // truncated input and input that is not a drawing.
    const std::string cases[] = {
        bytes.substr(0, bytes.size() / 2),
        bytes.substr(0, bytes.size() - 5),
        "garbage\x01\x02 not a drawing",
        "",
        // An insert of a block the file lacks.
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nNOBLOCK\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n",
        // A size table with a text it does not know.
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSIZETABLE\n70\n0\n10\n0\n20\n0\n3\nSIZETABLE\n"
        "0\nTEXT\n8\n1\n10\n0\n20\n0\n40\n8\n1\nbad\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n",
    };
    // One block inserted far more often than the file's size allows copies.
    std::string repeated =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nP\n70\n0\n10\n0\n20\n0\n3\nP\n"
        "0\nPOINT\n8\n2\n10\n1\n20\n2\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 2000; ++i) repeated += "0\nINSERT\n8\n0\n2\nP\n10\n0\n20\n0\n";
    repeated += "0\nENDSEC\n0\nEOF\n";
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    all.push_back(repeated);
    for (const std::string& damaged : all) {
        std::ofstream(path, std::ios::binary) << damaged;
        FileRef empty = EmptyFile();
        // Any negative HRESULT counts as failure; the empty file must still report zero pieces.
        EXPECT_LT(empty->Load(path.c_str()), 0) << damaged.size();
        int32_t pieces = -1;
        empty->GetPieceCount(&pieces);
        EXPECT_EQ(pieces, 0);
        FileRef full = SampleFile();
        // The full sample is dumped with every part before and after the load, so a failed load
        // that changed anything, even the size table, is caught.
        const std::string before = DxfSample::Dump(full.Get(), true);
        EXPECT_LT(full->Load(path.c_str()), 0);
        EXPECT_EQ(DxfSample::Dump(full.Get(), true), before);
    }
    // Failure paths outside the parser: a missing file, a folder given as a file, and a save into
    // a folder that does not exist.
    EXPECT_LT(EmptyFile()->Load((Folder() / "missing.dxf").c_str()), 0);
    EXPECT_LT(EmptyFile()->Load(Folder().c_str()), 0);
    EXPECT_LT(SampleFile()->Save((Folder() / "no-such-folder" / "x.dxf").c_str(), 0, 0), 0);
}

TEST(DxfFileLoad, InsertPositionAndRotationGiveFileCoordinates) {
    // A block with a closed layer-1 polyline from (10, 0) to (10, 20) and a
    // text at angle 5, inserted at (100, 50) turned by 90 degrees and scaled 2.
    const std::string text =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nP\n70\n0\n10\n0\n20\n0\n3\nP\n"
        "0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n0\nVERTEX\n8\n1\n10\n10\n20\n0\n0\nVERTEX\n8\n1\n10\n10\n"
        "20\n20\n0\nSEQEND\n8\n1\n"
        "0\nTEXT\n8\n15\n10\n1\n20\n2\n40\n5\n50\n5\n1\nT\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nP\n10\n100\n20\n50\n41\n2\n42\n2\n50\n90\n"
        "0\nENDSEC\n0\nEOF\n";
    // Worked for the first vertex: (10,0) scaled by 2 is (20,0), turned by 90 degrees is (0,20),
    // moved by (100,50) is (100,70). The second vertex, (10,20), becomes (20,40), then (-40,20),
    // then (60,70). The text at (1,2) becomes (2,4), (-4,2), (96,52), and its angle of 5 plus 90
    // gives 95.
    FileRef file = EmptyFile();
    // FromBytes parses the text directly, without a file on disk.
    ASSERT_TRUE(static_cast<DxfFile*>(file.Get())->FromBytes(text));
    IDxfPiece* piece = nullptr;
    ASSERT_EQ(file->GetPiece(0, &piece), S_OK);
    IDxfPolyline* cut = nullptr;
    ASSERT_EQ(piece->GetCutLine(&cut), S_OK);
    double x = 0, y = 0, n = 0;
    cut->GetVertex(0, &x, &y, &n);
    EXPECT_NEAR(x, 100.0, 1e-9);
    EXPECT_NEAR(y, 70.0, 1e-9);
    cut->GetVertex(1, &x, &y, &n);
    EXPECT_NEAR(x, 60.0, 1e-9);
    EXPECT_NEAR(y, 70.0, 1e-9);
    IUnknown* entity = nullptr;
    // Index 1 is the text, the block's second entity after the polyline.
    ASSERT_EQ(piece->GetEntity(1, &entity), S_OK);
    void* raw = nullptr;
    ASSERT_EQ(entity->QueryInterface(IDxfText::Iid, &raw), S_OK);
    auto* label = static_cast<IDxfText*>(raw);
    double angle = 0;
    label->GetAngle(&angle);
    EXPECT_NEAR(angle, 95.0, 1e-9);
    label->GetPosition(&x, &y, &n);
    EXPECT_NEAR(x, 96.0, 1e-9);
    EXPECT_NEAR(y, 52.0, 1e-9);
    label->Release();
    entity->Release();
    cut->Release();
    piece->Release();
}

IDxfPolyline* LineOf(std::initializer_list<std::pair<double, double>> points, int closed) {
    IDxfPolyline* line = kDirect.polyline();
    line->SetClosed(closed);
    for (auto [x, y] : points) line->AddVertex(x, y, 0.0);
    return line;
}

TEST(DxfPieceGeometry, RotateFollowsTheTurnRule) {
    struct Case { double cx, cy, a; };
    // A quarter turn, two uneven centres with angles of either sign, and a zero turn that must
    // change nothing.
    const Case cases[] = {{0, 0, std::numbers::pi / 2}, {10, -5, 0.3}, {3, 4, -2.0}, {0, 0, 0}};
    for (const Case& c : cases) {
        auto piece = DxfRef<IDxfPiece>::Adopt(kDirect.piece());
        auto cut = DxfRef<IDxfPolyline>::Adopt(LineOf({{1, 2}, {30, -7}}, 1));
        auto notch = DxfRef<IDxfPoint>::Adopt(kDirect.point());
        notch->SetPosition(-4, 9, 0.5);
        piece->SetCutLine(cut.Get());
        piece->AddNotch(notch.Get());
        piece->Rotate(c.cx, c.cy, c.a);
        // The expected position is a turn by -a about the centre. For centre (0,0) and a = pi/2,
        // (30,-7) goes to (-7,-30), so a positive angle turns clockwise.
        auto turned = [&](double x, double y) {
            return std::pair{c.cx + (x - c.cx) * std::cos(-c.a) - (y - c.cy) * std::sin(-c.a),
                             c.cy + (x - c.cx) * std::sin(-c.a) + (y - c.cy) * std::cos(-c.a)};
        };
        double x = 0, y = 0, n = 0;
        cut->GetVertex(1, &x, &y, &n);
        EXPECT_NEAR(x, turned(30, -7).first, 1e-12);
        EXPECT_NEAR(y, turned(30, -7).second, 1e-12);
        notch->GetPosition(&x, &y, &n);
        EXPECT_NEAR(x, turned(-4, 9).first, 1e-12);
        EXPECT_NEAR(y, turned(-4, 9).second, 1e-12);
        // The turn leaves the third value exactly as it was.
        EXPECT_EQ(n, 0.5);
    }
}

TEST(DxfPieceGeometry, TurnPointsOfASquareWithACurvedSide) {
    // A 100 mm square whose top side bulges in a shallow arc of 20 steps:
    // each step turns by a few degrees, the corners by far more than 30.
    auto piece = DxfRef<IDxfPiece>::Adopt(kDirect.piece());
    auto cut = DxfRef<IDxfPolyline>::Adopt(kDirect.polyline());
    cut->SetClosed(1);
    cut->AddVertex(0, 0, 0);
    cut->AddVertex(100, 0, 0);
    cut->AddVertex(100, 100, 0);
    for (int i = 1; i < 20; ++i) {
        // Nineteen inner points every 5 mm, from x 95 down to 5, are raised by up to 10 mm along a
        // half sine, so neighbouring steps differ only slightly in direction.
        const double x = 100.0 - 5.0 * i;
        cut->AddVertex(x, 100 + 10 * std::sin(std::numbers::pi * (100 - x) / 100), 0);
    }
    cut->AddVertex(0, 100, 0);
    piece->SetCutLine(cut.Get());
    ASSERT_EQ(piece->MakeTurnPoints(0), S_OK);
    int32_t count = 0;
    piece->GetTurnPointCount(&count);
    std::set<std::pair<double, double>> found;
    for (int32_t i = 0; i < count; ++i) {
        IDxfPoint* point = nullptr;
        piece->GetTurnPoint(i, &point);
        double x = 0, y = 0, n = 0;
        point->GetPosition(&x, &y, &n);
        found.insert({x, y});
        point->Release();
    }
    // The set makes the check independent of turn point order, and the separate count catches a
    // corner found twice, which the set would hide.
    const std::set<std::pair<double, double>> corners = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(found, corners);
    EXPECT_EQ(count, 4);
}

TEST(DxfPieceGeometry, RectCoversLinesAndPointsNotTexts) {
    auto piece = DxfRef<IDxfPiece>::Adopt(kDirect.piece());
    double l = 1, t = 1, r = 1, b = 1;
    // An empty piece answers S_FALSE rather than an error.
    EXPECT_EQ(piece->GetRect(&l, &t, &r, &b), S_FALSE);
    auto grain = DxfRef<IDxfPolyline>::Adopt(LineOf({{5, 7}, {20, -3}}, 0));
    auto drill = DxfRef<IDxfPoint>::Adopt(kDirect.point());
    drill->SetPosition(-2, 40, 0);
    auto text = DxfRef<IDxfText>::Adopt(kDirect.text());
    text->SetPosition(500, 500, 0);
    piece->SetGrainLine(grain.Get());
    piece->AddDrillHole(drill.Get());
    piece->AddEntity(text.Get());
    ASSERT_EQ(piece->GetRect(&l, &t, &r, &b), S_OK);
    // l and r are the smallest and largest x, t and b the smallest and largest y. The drill hole
    // at (-2,40) gives l and b, and the grain line's (20,-3) gives r and t. The text at (500,500)
    // is left out.
    EXPECT_EQ(l, -2);
    EXPECT_EQ(t, -3);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(b, 40);
    piece->Move(10, 1);
    piece->GetRect(&l, &t, &r, &b);
    // Move(10, 1) shifts the rectangle: l is -2+10 = 8 and t is -3+1 = -2.
    EXPECT_EQ(l, 8);
    EXPECT_EQ(t, -2);
}

TEST(DxfFileScale, UnitScaleAndRulePreparation) {
    FileRef file = SampleFile();
    file->SetUnitScale(25.4);
    IDxfPiece* piece = nullptr;
    file->GetPiece(0, &piece);
    IDxfPolyline* cut = nullptr;
    piece->GetCutLine(&cut);
    double x = 0, y = 0, n = 0;
    cut->GetVertex(2, &x, &y, &n);
    // Vertex 2 of the first cut line is (100,200), scaled by 25.4 to (2540,5080).
    EXPECT_DOUBLE_EQ(x, 2540.0);
    EXPECT_DOUBLE_EQ(y, 5080.0);
    cut->Release();
    piece->Release();
    IDxfSizeTable* table = nullptr;
    ASSERT_EQ(file->GetSizeTable(&table), S_OK);
    int32_t sample = -1;
    table->FindSize("M", &sample);
    EXPECT_EQ(sample, 1);
    table->Prepare(2, 0, 2.0);  // relative to S, doubled
    IDxfRule* rule = nullptr;
    ASSERT_EQ(table->FindRule("R2", &rule), S_OK);
    double dx = 0, dy = 0;
    rule->GetDelta(2, &dx, &dy);
    // Prepare(2, 0, 2.0) takes R2's delta at index 2 minus the delta for size index 0 (S), both
    // already in scaled units, and doubles the result: (1.25 + 1.5) * 25.4 * 2 = 139.7 in x.
    EXPECT_DOUBLE_EQ(dx, (1.25 * 25.4 + 1.5 * 25.4) * 2);
    EXPECT_DOUBLE_EQ(dy, (-2.5 * 25.4 - 2.0 * 25.4) * 2);
    rule->Release();
    // A missing rule answers S_FALSE and sets the out pointer to null.
    EXPECT_EQ(table->FindRule("none", &rule), S_FALSE);
    EXPECT_EQ(rule, nullptr);
    table->Release();
}

TEST(DxfFileOutside, EzdxfReadsAndAuditsOurFiles) {
    const auto dxf = Folder() / "ezdxf.dxf";
    const auto bdxf = Folder() / "ezdxf.bdxf";
    ASSERT_EQ(SampleFile()->Save(dxf.c_str(), 0, 0), S_OK);
    ASSERT_EQ(SampleFile()->Save(bdxf.c_str(), 0, 0), S_OK);
    // VZDXF_EZDXF_CHECK has to be a string literal to join the adjacent literals. The paths are
    // single-quoted for the shell, and 2>&1 puts any error text into the output compared below.
    const std::string command = "/usr/bin/python3 '" VZDXF_EZDXF_CHECK "' '" + dxf.string() +
                                "' '" + bdxf.string() + "' 2>&1";
    // The pclose deleter closes the pipe on every exit, including a failed assertion.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    EXPECT_EQ(output, "dxf: 2 pieces, closed layer-1 polylines 2\n"
                      "bdxf: 2 pieces, closed layer-1 polylines 2, sizes S M L\n");
}

}  // namespace

namespace {

// Numbers cross the file with a point whatever the process locale says, as
// a Qt program sets it from the environment.
class DxfFileLocale : public KLocaleTest {};

TEST_P(DxfFileLocale, RoundTripKeepsFractions) {
    // The locale parameter picks the file name: a C locale gives locale-c.bdxf and any other gives
    // locale-de.bdxf, so the two runs write different files.
    const auto path = Folder() / (std::string("locale-") + (GetParam()[0] == 'C' ? "c" : "de") + ".bdxf");
    FileRef written = SampleFile();
    ASSERT_EQ(written->Save(path.c_str(), 0, 0), S_OK);
    FileRef read = EmptyFile();
    ASSERT_EQ(read->Load(path.c_str()), S_OK);
    // Num prints fractions the same way in any locale, so the dumps differ only if the file lost
    // or garbled a fraction.
    EXPECT_EQ(DxfSample::Dump(read.Get(), true), DxfSample::Dump(written.Get(), true));
}

VZ_INSTANTIATE_LOCALES(DxfFileLocale);

}  // namespace
