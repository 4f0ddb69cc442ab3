// The older marker file as an independent writer sees it: a python script
// (tests/mak_fixtures.py, run with the system's python) writes one file per
// version band and header form beside the dump of its own model, which must
// equal what our reader reads. Then the layout's edge cases as one table and
// the damaged files: every truncated copy, huge counts and indexes outside
// their lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "apps/layport/mak/kmakdoc.h"
#include "apps/layport/testing/kmakdump.h"
#include "platform/file/kfile.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/krecordingprompt.h"

namespace {

// The fixtures, written once per test program into a folder of its own (ctest
// runs the cases of this program in parallel processes) and removed at exit.
struct FixtureDir {
    // The process id keeps each test process's fixtures apart, so parallel processes never read or
    // remove another process's files.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("layport-mak-" + std::to_string(::getpid()));
    FixtureDir() {
        // The script path is a string literal from the build, joined at compile time with the
        // quotes around it; the folder path is passed as the script's only argument.
        const std::string command =
            "/usr/bin/python3 '" LAYPORT_MAK_FIXTURES "' '" + path.string() + "'";
        // A failing script is recorded but construction still finishes, so the tests that follow
        // fail on the fixture count instead of stopping here.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    ~FixtureDir() {
        // The error_code overload never throws, which matters because this destructor runs during
        // static destruction at program exit.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& FixtureFolder() {
    // The function-local static runs the script on the first call only; later calls in the same
    // process reuse the folder, and the destructor removes it when the program exits.
    static const FixtureDir folder;
    return folder.path;
}

std::vector<std::filesystem::path> Fixtures() {
    std::vector<std::filesystem::path> files;
    // Only the .mak files are collected; each .dump file beside them is read by name in the
    // version-band test.
    for (const auto& entry : std::filesystem::directory_iterator(FixtureFolder())) {
        if (entry.path().extension() == ".mak") files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order, so sorting makes the truncation loop and its
    // failure messages repeat the same way on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// The bytes are taken by value and moved into the KFile, so a caller's temporary such as
// bytes.substr(...) is not copied a second time.
bool LoadBytes(KMakDoc& doc, std::string bytes) {
    KFile file(std::move(bytes));
    return doc.Load(file);
}

TEST(KMakDocFixtures, EveryVersionBandReadsAsTheIndependentWriterWroteIt) {
    const auto files = Fixtures();
    // 12 is the number of .mak files the script writes, one per version band and header form;
    // adding a band to the script means raising this count.
    ASSERT_EQ(files.size(), 12u);
    for (const auto& path : files) {
        KMakDoc doc;
        EXPECT_TRUE(LoadBytes(doc, ReadFileBytes(path))) << path;
        std::filesystem::path dump = path;
        // The expected dump has the same stem, so v10.mak is compared with v10.dump.
        dump.replace_extension(".dump");
        EXPECT_EQ(DumpMakDoc(doc), ReadFileBytes(dump)) << path;
    }
}

// Every cut of the layout whose pieces read nothing, every third byte of the
// newest and every 11th of the other bands, which still lands in every kind
// of field (the sanitizer build makes a load cost about half a millisecond).
TEST(KMakDocFixtures, EveryTruncatedCopyFailsCleanly) {
    for (const auto& path : Fixtures()) {
        const std::string bytes = ReadFileBytes(path);
        const std::string stem = path.stem().string();
        // Only the 5.5 band is cut at every byte. A 300-byte v13 file is cut at 0, 3, …, 297,
        // which is 100 loads; the full length is never tried, so every strict prefix must fail.
        const size_t step = stem == "v5_5" ? 1 : stem == "v13" ? 3 : 11;
        for (size_t length = 0; length < bytes.size(); length += step) {
            KMakDoc doc;
            // ASSERT ends the test at the first prefix that loads, so one broken band does not
            // report thousands of failures.
            ASSERT_FALSE(LoadBytes(doc, bytes.substr(0, length))) << path << " cut at " << length;
            // Together with the step this walks fewer partial documents: with step 3 it hits only
            // lengths that are multiples of 192, and with step 11 only multiples of 704.
            if (length % 64 == 0) {
                DumpMakDoc(doc);  // what was read so far stays safe to walk
            }
        }
    }
}

TEST(KMakDocFixtures, ClearRestoresTheStartState) {
    KMakDoc doc;
    // The v10 fixture makes millimetres current, so seeing centimetres after Clear proves the unit
    // was reset and not just left as it was.
    ASSERT_TRUE(LoadBytes(doc, ReadFileBytes(FixtureFolder() / "v10.mak")));
    EXPECT_EQ(doc.GetCurrentUnit().name, "毫米");
    doc.Clear();
    EXPECT_TRUE(doc.GetMarkers().empty());
    EXPECT_TRUE(doc.GetMaterials().empty());
    EXPECT_EQ(doc.GetCurrentMarker(), nullptr);
    // Clear rebuilds the whole five-unit table, not only the current index.
    ASSERT_EQ(doc.GetUnits().size(), 5u);
    EXPECT_EQ(doc.GetCurrentUnit().name, "厘米");
    // Centimetres carry factor 1.0 and the others are scaled to it; EXPECT_EQ compares the doubles
    // exactly, so the table must hold these exact literals.
    const double factors[] = {0.1, 1.0, 100.0, 2.54, 30.48};
    const char* names[] = {"毫米", "厘米", "米", "英寸", "英尺"};
    for (size_t i = 0; i < 5; ++i) {
        // Ids run from 1, while a file's unit index 0 selects millimetres (see the edge cases), so
        // the file index is a position in this table and not an id.
        EXPECT_EQ(doc.GetUnits()[i].id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(doc.GetUnits()[i].name, names[i]);
        EXPECT_EQ(doc.GetUnits()[i].factor, factors[i]);
    }
}

// Hand-made files for the edge cases.
class MakBytes {
public:
    // The magic is always written as 4 bytes followed by the version as a double, so a different
    // magic such as "MARC" shifts nothing after it.
    explicit MakBytes(double version, const char* magic = "MARK") {
        m_file.WriteBytes(magic, 4);
        m_file.WriteDouble(version);
    }
    // Each writer returns *this so calls chain, and the bytes follow in call order; every edge
    // case below is one chain read from left to right.
    MakBytes& I(int32_t value) { m_file.WriteInt(value); return *this; }
    MakBytes& D(double value) { m_file.WriteDouble(value); return *this; }
    MakBytes& T(const std::string& text) { m_file.WriteText(text); return *this; }
    // A marker head: name, three values, material index.
    MakBytes& Marker(int32_t material = -1) { return T("m").I(0).D(1000).I(1).I(material); }
    // A source count of 1 and that source: one style of n pieces as version 11
    // and later write them, each with an empty line for every outline and no
    // lists.
    MakBytes& OneSource(int32_t pieces) {
        // A source count of 1, source name "s", a style count of 1, style name "st", then the
        // piece count.
        I(1).T("s").I(1).T("st").I(pieces);
        for (int32_t i = 0; i < pieces; ++i) {
            T("p").I(0).I(1).I(0).I(0).D(1.0);
            // Each of the three outlines is record version 3 with a point count of 0; record
            // version 3 reads no name (see the line-version case).
            for (int line = 0; line < 3; ++line) I(3).I(0);
            // Five zero counts follow, so none of the piece's later lists has any entries.
            I(0).I(0).I(0).I(0).I(0);
        }
        return *this;
    }
    // Bytes returns the contents so far, so the builder can be read in the middle of a chain.
    std::string Bytes() const { return m_file.Bytes(); }

private:
    KFile m_file;
};

// An empty file of a version from 10 on: unit index, 15 header words.
MakBytes Header10(double version, int32_t unit = -1) {
    MakBytes bytes(version);
    // From version 10 on, the unit index comes straight after the version and before the header
    // words; -1 keeps the default unit.
    bytes.I(unit);
    // The header words are 0 to 14 so that each word is distinct.
    for (int i = 0; i < 15; ++i) bytes.I(i);
    return bytes;
}

// bytes is a function so each case builds its file only inside the loop; check is null for the
// cases that must fail to load.
struct EdgeCase {
    const char* name;
    std::function<std::string()> bytes;
    bool loads;
    std::function<void(const KMakDoc&)> check;
};

TEST(KMakDocLoad, EdgeCasesOfTheLayout) {
    const EdgeCase cases[] = {
        {"version 2.5 reads no header words", [] { return MakBytes(2.5).I(0).I(0).I(-1).Bytes(); },
         true, [](const KMakDoc& doc) { EXPECT_TRUE(doc.GetHeaderWords().empty()); }},
        {"version 10, unit 0 makes millimetres current",
         [] { return Header10(10.0, 0).I(0).I(0).I(0).Bytes(); }, true,
         [](const KMakDoc& doc) { EXPECT_EQ(doc.GetCurrentUnit().name, "毫米"); }},
        {"version 10, unit -1 keeps centimetres",
         [] { return Header10(10.0, -1).I(0).I(0).I(0).Bytes(); }, true,
         [](const KMakDoc& doc) { EXPECT_EQ(doc.GetCurrentUnit().name, "厘米"); }},
        {"a current index equal to the count is none",
         [] { return Header10(11.0).I(0).I(1).Marker().I(0).I(0).I(1).Bytes(); }, true,
         [](const KMakDoc& doc) {
             // Trace: material count 0, marker count 1, the marker head, source count 0, placed
             // count 0, current index 1. An index equal to the count means no current marker
             // rather than a failed load.
             ASSERT_EQ(doc.GetMarkers().size(), 1u);
             EXPECT_EQ(doc.GetCurrentMarker(), nullptr);
         }},
        {"a negative current index is none",
         [] { return Header10(11.0).I(0).I(1).Marker().I(0).I(0).I(-5).Bytes(); }, true,
         [](const KMakDoc& doc) { EXPECT_EQ(doc.GetCurrentMarker(), nullptr); }},
        {"version 12 marker lists counted 1 and 0 read no values",
         [] { return Header10(12.0).I(0).I(1).Marker().I(0).I(0).I(1).I(0).I(0).Bytes(); }, true,
         [](const KMakDoc& doc) {
             // After source count 0 and placed count 0, version 12 reads two list counts, 1 and 0.
             // The count of 1 reads no values, so the last 0 is taken as the current index, which
             // is why marker 0 is current.
             ASSERT_EQ(doc.GetMarkers().size(), 1u);
             EXPECT_TRUE(doc.GetMarkers()[0]->GetList1().empty());
             EXPECT_TRUE(doc.GetMarkers()[0]->GetList2().empty());
             EXPECT_EQ(doc.GetCurrentMarker(), doc.GetMarkers()[0].get());
         }},
        {"version 5.5 pieces read nothing, the next record starts there",
         [] {
             // The count of 2 pieces consumes no bytes, so the four zeros after it are read as the
             // records that follow the pieces, not as piece fields.
             return MakBytes(5.5).I(0).I(1).Marker().I(1).T("s").I(1).T("st").I(2).I(0).I(0)
                 .I(0).I(0).Bytes();
         },
         true,
         [](const KMakDoc& doc) {
             const auto& style = *doc.GetMarkers()[0]->GetSources()[0]->GetStyles()[0];
             ASSERT_EQ(style.GetPieces().size(), 2u);
             // Pieces that read nothing keep the values they start with, B 1 and E 1.0.
             EXPECT_EQ(style.GetPieces()[1]->GetB(), 1);
             EXPECT_EQ(style.GetPieces()[1]->GetE(), 1.0);
             // The style's piece-info list, which comes right after the pieces, read as 0.
             EXPECT_TRUE(style.GetPieceInfos().empty());
         }},
        {"a line of record version 3 reads no name",
         [] {
             // Before version 10 there is no unit index: the sixteen zeros are the 15 header words
             // and a material count, then a marker count of 1.
             return MakBytes(9.0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0)
                 .I(0).I(0).I(0).I(0).I(1).Marker().I(1).T("s").I(1).T("st").I(1)
                 .T("p").I(1).I(0).I(0).D(1.0)
                 .I(3).I(1).D(1.5).D(2.5)       // coarse: straight to its points
                 .I(1).T("净").I(7).I(0)         // clean: name and p
                 .I(2).T("丝").I(1).I(2).I(3).I(0)  // grain: name, p, q, r
                 .I(0).I(0).I(0)                 // marks, mark lines, texts
                 .I(0).I(0).I(0).I(0).Bytes();
         },
         true,
         [](const KMakDoc& doc) {
             const auto& piece = *doc.GetMarkers()[0]->GetSources()[0]->GetStyles()[0]
                                      ->GetPieces()[0];
             // The record version selects the fields: 3 reads only points, 1 reads a name and p,
             // and 2 reads a name, p, q and r. So the coarse line keeps an empty name, and its P
             // of 1 is not read from the file, since the 1 after the 3 is the point count.
             EXPECT_EQ(piece.GetCoarseLine().GetName(), "");
             EXPECT_EQ(piece.GetCoarseLine().GetP(), 1);
             ASSERT_EQ(piece.GetCoarseLine().GetPoints().size(), 1u);
             // The point (1.5, 2.5) was read as x then y.
             EXPECT_EQ(piece.GetCoarseLine().GetPoints()[0].y, 2.5);
             EXPECT_EQ(piece.GetCleanLine().GetName(), "净");
             EXPECT_EQ(piece.GetCleanLine().GetP(), 7);
             EXPECT_EQ(piece.GetGrainLine().GetR(), 3);
         }},
        {"counts below zero mean no records",
         [] { return MakBytes(2.5).I(-4).I(-1).I(0).Bytes(); }, true,
         [](const KMakDoc& doc) { EXPECT_TRUE(doc.GetMarkers().empty()); }},
        {"a negative material index is no material",
         [] { return Header10(11.0).I(0).I(1).Marker(-7).I(0).I(0).I(0).Bytes(); }, true,
         [](const KMakDoc& doc) { EXPECT_EQ(doc.GetMarkers()[0]->GetMaterial(), nullptr); }},
        {"a placed piece with source -1 has no source piece, whatever its piece index",
         [] {
             // Source -1 settles the case before piece index 99 is looked up, so no range check
             // fails. The placed piece's own copy follows: a piece with three empty version-3
             // lines.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(0).I(0).I(1)
                 .T("x").I(0).I(0).I(0).D(0).D(0).D(0).D(0).D(0).I(-1).I(99)
                 .T("p").I(0).I(1).I(0).I(0).D(1.0).I(3).I(0).I(3).I(0).I(3).I(0)
                 .I(0).I(0).I(0).I(0).I(0).I(0).Bytes();
         },
         true,
         [](const KMakDoc& doc) {
             EXPECT_EQ(doc.GetMarkers()[0]->GetPlaced()[0]->GetSourcePiece(), nullptr);
         }},
        {"two piece-infos naming one piece: the first is found",
         [] {
             // Two records with values 7 and 8; the last word of each is its piece index, 0 in
             // both.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(2)
                 .I(7).I(0).T("").T("").I(1).I(1).I(0)
                 .I(8).I(0).T("").T("").I(1).I(1).I(0)
                 .I(0).I(0).I(0).Bytes();
         },
         true,
         [](const KMakDoc& doc) {
             const auto& style = *doc.GetMarkers()[0]->GetSources()[0]->GetStyles()[0];
             const KMakPieceInfo* info = style.FindPieceInfo(style.GetPieces()[0].get());
             ASSERT_NE(info, nullptr);
             // The lookup goes through the list in order and returns the first match, the record
             // with value 7.
             EXPECT_EQ(info->GetValue(), 7);
         }},
        // Out-of-range indexes and impossible counts fail the load.
        {"unit index past the table", [] { return Header10(10.0, 5).I(0).I(0).I(0).Bytes(); },
         false, nullptr},
        {"material index past the materials",
         [] { return Header10(11.0).I(0).I(1).Marker(0).I(0).I(0).I(0).Bytes(); }, false, nullptr},
        {"piece-info index past the pieces",
         [] {
             // The piece index 1 lies past the single piece that OneSource writes.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(1).I(0).I(0).T("").T("").I(1)
                 .I(1).I(1).I(0).I(0).I(0).I(0).Bytes();
         },
         false, nullptr},
        {"piece-info index below zero",
         [] {
             // Unlike a placed piece's source, where -1 means none, a piece-info index of -1 fails
             // the load.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(1).I(0).I(0).T("").T("").I(1)
                 .I(1).I(-1).I(0).I(0).I(0).I(0).Bytes();
         },
         false, nullptr},
        {"size index past the pieces",
         [] {
             // OneSource gives the style one piece, so a size that names an index above 0 fails
             // the load.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(0).I(1).T("g").I(1).T("M")
                 .I(1).I(2).I(3).I(1).I(4).I(0).I(0).I(0).Bytes();
         },
         false, nullptr},
        {"placed source index past the sources",
         [] {
             // Source index 1 lies past the only source, index 0.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(0).I(0).I(1)
                 .T("x").I(0).I(0).I(0).D(0).D(0).D(0).D(0).D(0).I(1).I(0).Bytes();
         },
         false, nullptr},
        {"placed piece index past the first style's pieces",
         [] {
             // The piece index is checked against the first style of the source, which holds one
             // piece.
             return Header10(11.0).I(0).I(1).Marker().OneSource(1).I(0).I(0).I(1)
                 .T("x").I(0).I(0).I(0).D(0).D(0).D(0).D(0).D(0).I(0).I(1).Bytes();
         },
         false, nullptr},
        {"placed piece of a source without styles",
         [] {
             // The source has no styles, so even piece index 0 has nowhere to point and the load
             // fails, whereas source -1 would load.
             return Header10(11.0).I(0).I(1).Marker().I(1).T("s").I(0).I(1)
                 .T("x").I(0).I(0).I(0).D(0).D(0).D(0).D(0).D(0).I(0).I(0).Bytes();
         },
         false, nullptr},
        {"huge material count", [] { return MakBytes(2.5).I(0x7fffffff).Bytes(); }, false,
         nullptr},
        {"huge point count",
         [] {
             // A count of 268,435,456 points is far more than the bytes that remain, and it must
             // fail the load without reading that many.
             return MakBytes(9.0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0).I(0)
                 .I(0).I(0).I(0).I(0).I(1).Marker().I(1).T("s").I(1).T("st").I(1)
                 .T("p").I(1).I(0).I(0).D(1.0).I(3).I(0x10000000).Bytes();
         },
         false, nullptr},
        {"huge marker list count",
         [] { return Header10(12.0).I(0).I(1).Marker().I(0).I(0).I(0x7fffffff).Bytes(); }, false,
         nullptr},
        {"most negative marker list count reads nothing",
         [] {
             // The most negative count, whose negation does not fit in int32_t, must read as no
             // entries like any other negative count.
             return Header10(12.0).I(0).I(1).Marker().I(0).I(0)
                 .I(std::numeric_limits<int32_t>::min()).I(0).I(0).Bytes();
         },
         true, nullptr},
        {"more 5.5 pieces than bytes left",
         [] { return MakBytes(5.5).I(0).I(1).Marker().I(1).T("s").I(1).T("st").I(100).Bytes(); },
         false, nullptr},
        {"a string longer than the file",
         [] { return MakBytes(2.5).I(1).I(1000).Bytes(); }, false, nullptr},
        {"a version that is not a number",
         [] { return MakBytes(std::numeric_limits<double>::quiet_NaN()).I(0).I(0).I(0).Bytes(); },
         false, nullptr},
    };
    // Each case gets a fresh document and its own recording prompt, so messages and partial state
    // never carry over from the case before.
    for (const EdgeCase& c : cases) {
        KRecordingPrompt prompt;
        KMakDoc doc;
        EXPECT_EQ(LoadBytes(doc, c.bytes()), c.loads) << c.name;
        // None of these cases shows a message, not even the ones that fail.
        EXPECT_TRUE(prompt.Messages().empty()) << c.name;
        if (c.check) c.check(doc);
        // The dump also walks documents whose load failed, so whatever was read before the failure
        // must stay safe to walk.
        DumpMakDoc(doc);
    }
}

TEST(KMakDocLoad, VersionOneIsRefusedWithItsMessage) {
    const std::string bytes = MakBytes(1.0).I(0).I(0).I(0).Bytes();
    {
        // The recording prompt exists only inside this block, so the second load below has no
        // window to report to.
        KRecordingPrompt prompt;
        KMakDoc doc;
        EXPECT_FALSE(LoadBytes(doc, bytes));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0], " 文件版本错误!");
        EXPECT_EQ(prompt.Captions()[0], "打开文件");
        EXPECT_EQ(prompt.Icons()[0], KPrompt::IconEnum::None);
    }
    // Without a window the text goes to standard error.
    testing::internal::CaptureStderr();
    KMakDoc doc;
    EXPECT_FALSE(LoadBytes(doc, bytes));
    // The same text reaches standard error with a newline added.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " 文件版本错误!\n");
}

TEST(KMakDocLoad, WrongMagicLeavesTheDocumentUntouched) {
    KMakDoc doc;
    ASSERT_TRUE(LoadBytes(doc, ReadFileBytes(FixtureFolder() / "v13.mak")));
    const std::string before = DumpMakDoc(doc);
    KRecordingPrompt prompt;
    // A wrong magic and a file too short for the 4-byte magic both fail, as the dump check below
    // shows, before anything that was already loaded changes.
    EXPECT_FALSE(LoadBytes(doc, MakBytes(13.0, "MARC").I(0).I(0).I(0).Bytes()));
    EXPECT_FALSE(LoadBytes(doc, "MAR"));
    EXPECT_EQ(DumpMakDoc(doc), before);
    // Neither case shows a message; only the version check, seen above, prompts.
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(KMakDocLoad, FindPieceInfoAnswersTheFirstRecordNamingThatPiece) {
    KMakDoc doc;
    ASSERT_TRUE(LoadBytes(doc, ReadFileBytes(FixtureFolder() / "v11.mak")));
    const KMakStyle& style = *doc.GetMarkers()[0]->GetSources()[0]->GetStyles()[0];
    ASSERT_EQ(style.GetPieceInfos().size(), 2u);
    // In the v11 fixture the two piece-info records name pieces 2 and 3 in that order.
    EXPECT_EQ(style.FindPieceInfo(style.GetPieces()[2].get()), style.GetPieceInfos()[0].get());
    EXPECT_EQ(style.FindPieceInfo(style.GetPieces()[3].get()), style.GetPieceInfos()[1].get());
    // A placed piece's own copy is not one of the style's pieces.
    EXPECT_EQ(style.FindPieceInfo(&doc.GetMarkers()[0]->GetPlaced()[0]->GetPiece()), nullptr);
    // A placed piece keeps a pointer to its style piece separately from its own copy.
    EXPECT_EQ(doc.GetMarkers()[0]->GetPlaced()[0]->GetSourcePiece(), style.GetPieces()[3].get());
}

}  // namespace
