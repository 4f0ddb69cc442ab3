/*
 * Checks KDLayer's binary layer format. It covers the exact bytes of an empty layer and an empty
 * piece, and a byte-identical round trip of a full sample piece. It also covers saving to and
 * loading from disk, reading older and newer version numbers, and rejecting damaged input without
 * changing the layer. The last tests cover the grain line, the selected piece and deleting
 * objects, with Save and Fill building the layers and byte strings that the checks patch at
 * computed offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <unistd.h>

#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "platform/file/kfile.h"
#include "platform/testing/kzerofilledtails.h"

namespace {

std::string Save(const KDLayer& layer) {
    KFile file;
    // Serialises into an in-memory KFile and returns its bytes for comparison or patching.
    EXPECT_TRUE(layer.Save(&file));
    return file.Bytes();
}

// A layer of one empty piece and one full one.
void Fill(KDLayer& layer) {
    layer.Add(std::make_unique<KDPattern>());
    // The empty piece is index 0 and the full one index 1; later tests rely on that order.
    layer.Add(kdsample::FullPiece());
}

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        // High nibble first, two lowercase digits per byte.
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

TEST(KDLayer, EmptyFileIsSeventeenBytes) {
    KDLayer layer;
    // Five magic bytes, an 8-byte version and a 4-byte count make 17, so piece records start at
    // byte 17.
    EXPECT_EQ(Hex(Save(layer)),
              "4469676974"          // "Digit"
              "0000000000000840"    // 3.0
              "00000000");          // no pieces
}

TEST(KDLayer, EmptyPieceRecord) {
    KDLayer layer;
    layer.Add(std::make_unique<KDPattern>());
    const std::string bytes = Save(layer);
    EXPECT_EQ(Hex(bytes.substr(17)),
              "01000000" "01000000" "00000000" "00000000" "02000000" "000000000000f03f"  // info
              "00000000" "00000000" "00000000" "00000000"  // points, outline, reserved, lines
              "00000000" "00000000"                        // inner, outer marks
              "ffffffff" "ffffffff"                        // no grain line
              "00000000");                                 // no grading records
}

TEST(KDLayer, RoundTripIsByteIdentical) {
    KDLayer layer;
    Fill(layer);
    const std::string bytes = Save(layer);
    KDLayer loaded;
    KFile file(bytes);
    ASSERT_EQ(loaded.Load(&file), 1);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(Save(loaded), bytes);
    const KDPattern* piece = loaded.GetAt(1);
    EXPECT_EQ(piece->GetPatternInfo(), kdsample::FullPiece()->GetPatternInfo());
    // Loading turns stored indices back into shared points: the outline's seventh entry is the
    // very object at point 0, not an equal copy.
    EXPECT_EQ(piece->GetCleanOutline().GetAtPoint(6), piece->GetAtPoint(0));  // shared reference
    EXPECT_EQ(piece->GetAtInnerFlag(0), piece->GetAtPoint(1));
    ASSERT_NE(piece->GetSiLiuLine(), nullptr);
    EXPECT_EQ(piece->GetAtDData(1)->GetCount(), 5);
}

TEST(KDLayer, SaveFileReplacesTheFileWhole) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vztrace-layer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    KDLayer layer;
    Fill(layer);
    ASSERT_EQ(layer.SaveFile(folder / "a.dig"), 1);
    KDLayer loaded;
    ASSERT_EQ(loaded.LoadFile(folder / "a.dig"), 1);
    EXPECT_EQ(Save(loaded), Save(layer));
    // Saving into a directory that does not exist fails with 0, and so does loading a missing
    // file.
    EXPECT_EQ(layer.SaveFile(folder / "missing" / "a.dig"), 0);
    EXPECT_EQ(loaded.LoadFile(folder / "missing.dig"), 0);
    std::filesystem::remove_all(folder);
}

// Older versions: files written field by field as those versions did.
TEST(KDLayer, OlderVersionsTakeTheMissingInfoFromTheDefaults) {
    for (double version : {1.0, 2.0}) {
        KFile file;
        file.WriteBytes("Digit");
        file.WriteDouble(version);
        file.WriteInt(1);
        // Version 1 records have no piece type; version 2 adds it before the points.
        if (version > 1) file.WriteInt(7);  // piece type
        file.WriteInt(1);                   // one point
        file.WriteDouble(3);
        file.WriteDouble(4);
        for (int i = 0; i < 5; ++i) file.WriteInt(0);  // outline, reserved, lines, marks
        // Both grain line ends are -1, so there is no grain line.
        file.WriteInt(-1);
        file.WriteInt(-1);
        file.WriteInt(0);
        KDLayer layer;
        KFile in(file.Bytes());
        ASSERT_EQ(layer.Load(&in), 1) << version;
        const KDPatternInfo& info = layer.GetAt(0)->GetPatternInfo();
        EXPECT_EQ(info.GetCleanType(), version > 1 ? 7 : 1);
        KDPatternInfo defaults;
        defaults.SetCleanType(info.GetCleanType());
        EXPECT_EQ(info, defaults);
        // A y of 4 shows every field after the point count was read in place.
        EXPECT_EQ(layer.GetAt(0)->GetAtPoint(0)->y, 4);
    }
}

TEST(KDLayer, NewerVersionsReadAsThree) {
    KDLayer layer;
    Fill(layer);
    std::string bytes = Save(layer);
    KFile four;
    four.WriteDouble(4.5);
    // Overwrites the version double right after the five magic bytes.
    bytes.replace(5, 8, four.Bytes());
    KDLayer loaded;
    KFile in(bytes);
    ASSERT_EQ(loaded.Load(&in), 1);
    EXPECT_EQ(loaded.GetAt(1)->GetPatternInfo().GetPatName(), "前片");
}

// Every failure answers 0 and leaves the layer as it was.
TEST(KDLayer, BadFilesLeaveTheLayerUnchanged) {
    KDLayer source;
    source.Add(kdsample::FullPiece());
    const std::string good = Save(source);
    // Offsets in the full piece's record, counted from its start (byte 17).
    const size_t info = 4 + 4 + (4 + 4) + (4 + 4) + 4 + 8;  // two names of 4 GBK bytes
    const size_t points = info;
    struct Case {
        const char* name;
        std::string bytes;
    };
    auto patched = [&](size_t offset, int32_t value) {
        std::string bytes = good;
        KFile field;
        field.WriteInt(value);
        bytes.replace(17 + offset, 4, field.Bytes());
        return bytes;
    };
    // The point count plus 12 points of two doubles each puts the outline at 232.
    const size_t outline = points + 4 + 12 * 16;
    auto patchedDouble = [&](size_t offset, double value) {
        std::string bytes = good;
        KFile field;
        field.WriteDouble(value);
        bytes.replace(17 + offset, 8, field.Bytes());
        return bytes;
    };
    // Bytes 13-16 hold the piece count. points+4 and points+12 are point 0's x and y, outline+4 is
    // the outline's first index, where 12 is one past the last of 12 points, and the step sits 16
    // bytes before the file's end.
    std::vector<Case> cases = {
        {"magic \"digit\"", "digit" + good.substr(5)},
        {"shorter than the magic", "Digi"},
        {"negative piece count", good.substr(0, 13) + std::string("\xff\xff\xff\xff", 4)},
        {"piece count beyond the data", good.substr(0, 13) + std::string("\x00\x00\x01\x00", 4)},
        {"negative point count", patched(points, -1)},
        {"outline index outside the points", patched(outline + 4, 12)},
        {"negative outline index", patched(outline + 4, -2)},
        {"a point beyond any board", patchedDouble(points + 4, 3e300)},
        {"a point not a number", patchedDouble(points + 12, std::nan(""))},
        {"an outline kind not a number", patchedDouble(outline + 8, std::nan(""))},
        {"a step beyond any board", patchedDouble(good.size() - 17 - 16, -1e9)},
    };
    // Every cut after the magic, up to one byte short, must fail.
    for (size_t cut = 5; cut < good.size(); ++cut) {
        cases.push_back({"cut short", good.substr(0, cut)});
    }
    // The zeroed-tail variants from the helper must fail as well.
    for (auto& [from, zeroed] : ZeroFilledTails(good)) {
        cases.push_back({"zero-filled tail", std::move(zeroed)});
    }
    // Bytes after the last piece mean the pieces were misread.
    cases.push_back({"bytes after the pieces", good + std::string(1, '\0')});
    for (const Case& c : cases) {
        KDLayer layer;
        Fill(layer);
        // The selection is set so a failed load can be seen to keep it, as well as the bytes.
        layer.SetSelectedDPattern(layer.GetAt(1));
        const std::string before = Save(layer);
        KFile file(c.bytes);
        EXPECT_EQ(layer.Load(&file), 0) << c.name << " " << c.bytes.size();
        EXPECT_EQ(Save(layer), before) << c.name;
        EXPECT_EQ(layer.GetSelectedDPattern(), layer.GetAt(1)) << c.name;
    }
}

TEST(KDLayer, GrainLineNeedsBothEnds) {
    KDLayer layer;
    auto piece = kdsample::FullPiece();
    KDPoint* tail = piece->GetSiLiuLine()->GetTail();
    piece->SetSiLiuLine(std::make_unique<KDLine>(tail, tail));
    layer.Add(std::move(piece));
    std::string bytes = Save(layer);
    // The grain fields stand before the two grading records (4 + 4 + 3 x 16,
    // 4 + 4 + 5 x 16 bytes) and their count.
    const size_t grain = bytes.size() - (4 + 56 + 88) - 8;
    KFile fields;
    fields.WriteInt(-1);
    fields.WriteInt(5);
    // One end -1 and the other 5: a single missing end drops the grain line on load.
    bytes.replace(grain, 8, fields.Bytes());
    KDLayer loaded;
    KFile in(bytes);
    ASSERT_EQ(loaded.Load(&in), 1);
    EXPECT_EQ(loaded.GetAt(0)->GetSiLiuLine(), nullptr);
}

TEST(KDLayer, SelectionCountsOnlyWhileThePieceIsIn) {
    KDLayer layer;
    Fill(layer);
    KDPattern* full = layer.GetAt(1);
    layer.SetSelectedDPattern(full);
    EXPECT_EQ(layer.GetSelectedDPattern(), full);
    KDPattern stranger;
    // A piece not in the layer cannot be selected; the selection becomes null.
    layer.SetSelectedDPattern(&stranger);
    EXPECT_EQ(layer.GetSelectedDPattern(), nullptr);
    layer.SetSelectedDPattern(full);
    // Emptying the layer also clears the selection.
    layer.Empty();
    EXPECT_EQ(layer.GetSelectedDPattern(), nullptr);
    EXPECT_EQ(layer.GetCount(), 0);
}

TEST(KDLayer, DeletingTheGrainLineDeletesThePiece) {
    KDLayer layer;
    Fill(layer);
    KDPattern* full = layer.GetAt(1);
    layer.SetSelectedDPattern(full);
    KDPattern stranger;
    EXPECT_FALSE(layer.DeleteObject(&stranger, &stranger));
    // Deleting a mark removes it but returns the piece's own answer, false here, and keeps the
    // piece.
    EXPECT_FALSE(layer.DeleteObject(full, full->GetAtOuterFlag(0)));  // a mark: the piece's answer
    EXPECT_EQ(full->GetOuterFlagCount(), 0);
    // Deleting the grain line removes the whole piece and clears its selection.
    EXPECT_TRUE(layer.DeleteObject(full, full->GetSiLiuLine()));
    EXPECT_EQ(layer.GetCount(), 1);
    EXPECT_EQ(layer.GetSelectedDPattern(), nullptr);
    // Passing the piece itself as the object deletes it.
    EXPECT_TRUE(layer.DeleteObject(layer.GetAt(0), layer.GetAt(0)));
    EXPECT_EQ(layer.GetCount(), 0);
}

}  // namespace
