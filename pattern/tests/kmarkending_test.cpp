/*
 * Tests for one graded piece. The Piece helper fills every list and, when given a hem, nests two
 * further pieces one level deep. The tests check defaults and RemoveAll, the grain-line barbs,
 * deep copies and setters that return what they replace, the byte layout across versions, and the
 * nesting limit on loading. Byte checks build the expected hex from each nested object's own saved
 * bytes, so only the piece's framing and field order are written out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "grading_test_support.h"
#include "pattern/grading/kmarkending.h"

using namespace grading_test;

namespace {

// A two-point segment from (x, 0) to (x + 10, 10); each list receives one, offset by x.
std::unique_ptr<KPolyline> Chain(double x) {
    auto line = std::make_unique<KPolyline>();
    line->m_x = {x, x + 10};
    line->m_y = {0, 10};
    return line;
}

// A piece with something in every list; with a hem it carries both
// further pieces.
std::unique_ptr<KMarkEnding> Piece(const std::string& size, bool hem) {
    auto piece = std::make_unique<KMarkEnding>();
    piece->SetName("前片");
    piece->SetSizeName(size);
    piece->SetGroupName("上衣");
    piece->SetDouble(3);
    piece->SetDirect(false);
    piece->SetShrink(1.5, 2.5);
    piece->GetHemLine() = KLine(0, 0, 0, 100);
    piece->GetCleanOutline().m_x = {0, 100, 100, 0};
    piece->GetCleanOutline().m_y = {0, 0, 100, 100};
    piece->GetCoarseOutline().m_x = {-10, 110, 110, -10};
    piece->GetCoarseOutline().m_y = {-10, -10, 110, 110};
    piece->GetSiliuLine().AddSegment(50, 10, 50, 90);
    auto notch = std::make_unique<KComline>();
    notch->AddSegment(0, 50, 5, 50);
    // The inner flag gets a copy, so each list owns its own notch.
    piece->AddInnerFlag(std::make_unique<KComline>(*notch));
    piece->AddOuterFlag(std::move(notch));
    piece->AddFlagLine(Chain(10));
    piece->AddFillLine(Chain(20));
    piece->AddZhikouLine(Chain(30));
    piece->AddNetLine(Chain(40));
    auto text = std::make_unique<KText>();
    text->SetText(size);
    text->SetCenter(50, 50);
    piece->AddText(std::move(text));
    piece->AddUnite(std::make_unique<KPoint>(5, 5));
    piece->GetHalfClean().m_x = {0, 50, 50};
    piece->GetHalfClean().m_y = {0, 0, 100};
    if (hem) {
        piece->SetHem(true);
        // Further pieces are built without a hem, so nesting stops at one level; they are named
        // after the size plus -1 and -2.
        piece->SetMarkingEnding1(Piece(size + "-1", false));
        piece->SetMarkingEnding2(Piece(size + "-2", false));
    }
    return piece;
}

TEST(KMarkEnding, DefaultsAndRemoveAll) {
    KMarkEnding fresh;
    // A fresh piece starts with Double 2, Direct true and no hem.
    EXPECT_EQ(fresh.GetDouble(), 2);
    EXPECT_TRUE(fresh.GetDirect());
    EXPECT_FALSE(fresh.GetHem());

    auto piece = Piece("M", true);
    // RemoveAll clears the shrink, the hem, every list and the further pieces, yet keeps the name,
    // Double, clean outline and grain line.
    piece->RemoveAll();
    double x = 1, y = 1;
    piece->GetShrink(x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_FALSE(piece->GetHem());
    EXPECT_EQ(piece->GetInnerFlagCount() + piece->GetNetLineCount() + piece->GetTextCount() +
                  piece->GetUniteCount(),
              0);
    EXPECT_EQ(piece->GetMarkingEnding1(), nullptr);
    EXPECT_EQ(piece->GetName(), "前片");
    EXPECT_EQ(piece->GetDouble(), 3);
    EXPECT_EQ(piece->GetCleanOutline().m_x.size(), 4u);
    EXPECT_EQ(piece->GetSiliuLine().m_x.size(), 2u);
}

TEST(KMarkEnding, GrainLineBarbs) {
    // Offsets of a barb of length 10 set at kBarbAngle to the line.
    const double c = 10 * std::cos(KMarkEnding::kBarbAngle);
    const double s = 10 * std::sin(KMarkEnding::kBarbAngle);
    RecordingDC oneWay;
    KMarkEnding::DrawSiLiuLine(&oneWay, 0, 0, 100, 0, true);
    ASSERT_EQ(oneWay.lines.size(), 2u);
    EXPECT_EQ(oneWay.lines[0].x2, 100.0);
    // One barb at the second end, back towards smaller x and smaller y.
    EXPECT_NEAR(oneWay.lines[1].x1, 100, 1e-12);
    // The barb ends at (100 - c, -s) and is a plain segment with no cap.
    EXPECT_NEAR(oneWay.lines[1].x2, 100 - c, 1e-9);
    EXPECT_NEAR(oneWay.lines[1].y2, -s, 1e-9);
    EXPECT_EQ(oneWay.lines[1].cap2, KDC::kCapNone);

    RecordingDC twoWay;
    KMarkEnding::DrawSiLiuLine(&twoWay, 0, 0, 100, 0, false);
    // Drawing both ways adds a barb at the first end, giving three segments.
    ASSERT_EQ(twoWay.lines.size(), 3u);
    // The first barb is drawn from its far end to the first point.
    EXPECT_NEAR(twoWay.lines[0].x1, c, 1e-9);
    EXPECT_NEAR(twoWay.lines[0].y1, s, 1e-9);
    EXPECT_EQ(twoWay.lines[0].x2, 0.0);
    EXPECT_EQ(twoWay.lines[1].x2, 100.0);

    KMarkEnding piece;
    // A grain line of three points draws nothing.
    piece.GetSiliuLine().m_x = {0, 50, 100};
    piece.GetSiliuLine().m_y = {0, 0, 0};
    RecordingDC nothing;
    piece.Draw(&nothing, false, false, true, false, false);
    EXPECT_TRUE(nothing.lines.empty());
}

TEST(KMarkEnding, CopiesAreDeepAndSettersHandBackWhatTheyReplace) {
    auto piece = Piece("M", true);
    // The copy owns its own further pieces and texts; destroying it must leave the original's
    // further pieces intact.
    auto copy = std::make_unique<KMarkEnding>(*piece);
    ASSERT_NE(copy->GetMarkingEnding1(), nullptr);
    EXPECT_NE(copy->GetMarkingEnding1(), piece->GetMarkingEnding1());
    EXPECT_EQ(copy->GetMarkingEnding2()->GetSizeName(), "M-2");
    EXPECT_NE(copy->GetAtText(0), piece->GetAtText(0));
    EXPECT_EQ(copy->GetAtText(0)->GetText(), "M");
    copy.reset();
    EXPECT_EQ(piece->GetMarkingEnding1()->GetNetLineCount(), 1);

    // Setting a further piece hands back ownership of the one it replaces.
    std::unique_ptr<KMarkEnding> replaced = piece->SetMarkingEnding1(nullptr);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetSizeName(), "M-1");
    EXPECT_EQ(piece->GetMarkingEnding1(), nullptr);
}

TEST(KMarkEnding, RecordBytesFurtherPiecesAndVersions) {
    KReadData data;
    data.SetVersion(11);
    auto plain = Piece("S", false);
    const std::string bytes = Saved(*plain, &data);
    // Expected hex of the piece's objects: the four single shapes, then each list as count 1 and
    // its one object, then the half-clean outline.
    auto objects = [&](KMarkEnding& piece) {
        std::string hex = Hex(Saved(piece.GetHemLine(), &data)) +
                          Hex(Saved(piece.GetCoarseOutline(), &data)) +
                          Hex(Saved(piece.GetCleanOutline(), &data)) +
                          Hex(Saved(piece.GetSiliuLine(), &data));
        for (const KObject* list : {static_cast<const KObject*>(piece.GetAtInnerFlag(0)),
                                    static_cast<const KObject*>(piece.GetAtOuterFlag(0)),
                                    static_cast<const KObject*>(piece.GetAtFlagLine(0)),
                                    static_cast<const KObject*>(piece.GetAtFillLine(0)),
                                    static_cast<const KObject*>(piece.GetAtZhikouLine(0)),
                                    static_cast<const KObject*>(piece.GetAtNetLine(0)),
                                    static_cast<const KObject*>(piece.GetAtText(0)),
                                    static_cast<const KObject*>(piece.GetAtUnite(0))}) {
            hex += "01000000" + Hex(Saved(*list, &data));  // count, then the one object
        }
        return hex + Hex(Saved(piece.GetHalfClean(), &data));
    };
    const std::string expected =
        std::string("04000000" "c7b0c6ac")      // Name "前片" in GBK
        + "01000000" "53"                        // SizeName "S"
        + "04000000" "c9cfd2c2"                  // GroupName "上衣"
        + "03000000"                             // Double
        + "00" "00"                              // Direct, Hem
        + "000000000000f83f" "0000000000000440"  // ShrinkX 1.5, ShrinkY 2.5
        + objects(*plain)                        // fields 9 to 21
        + "01000000" "01000000";                 // no further pieces
    EXPECT_EQ(Hex(bytes), expected);

    // A piece with both further pieces comes back with both.
    auto hemmed = Piece("M", true);
    const std::string nested = Saved(*hemmed, &data);
    KFile file(nested);
    KMarkEnding loaded;
    ASSERT_TRUE(loaded.Load(&file, &data));
    ASSERT_NE(loaded.GetMarkingEnding2(), nullptr);
    EXPECT_EQ(loaded.GetMarkingEnding2()->GetSizeName(), "M-2");
    EXPECT_EQ(loaded.GetMarkingEnding1()->GetUniteCount(), 1);
    EXPECT_EQ(Saved(loaded, &data), nested);
    ExpectTruncationsFail<KMarkEnding>(nested, &data);

    // Version 4 has no markers: the next field follows the half-clean outline.
    data.SetVersion(4);
    const std::string next("\x2a\x00\x00\x00", 4);
    // Dropping the last 8 bytes removes the two end markers; 42 is appended to show that a
    // version-4 load stops right after the half-clean outline.
    KFile old(bytes.substr(0, bytes.size() - 8) + next);
    KMarkEnding fromOld;
    ASSERT_TRUE(fromOld.Load(&old, &data));
    EXPECT_EQ(fromOld.GetMarkingEnding1(), nullptr);
    EXPECT_EQ(fromOld.GetHalfClean().m_x.size(), 3u);
    int32_t following = 0;
    EXPECT_TRUE(old.ReadInt(following));
    EXPECT_EQ(following, 42);
}

TEST(KMarkEnding, NestingBeyondTheLimitIsRefused) {
    KReadData data;
    data.SetVersion(11);
    auto deep = std::make_unique<KMarkEnding>();
    KMarkEnding* at = deep.get();
    // The bound is inclusive: kMaxFurtherDepth + 1 levels of further pieces hang below the root.
    for (int level = 0; level <= KMarkEnding::kMaxFurtherDepth; ++level) {
        at->SetMarkingEnding1(std::make_unique<KMarkEnding>());
        at = at->GetMarkingEnding1();
    }
    KFile file(Saved(*deep, &data));
    KMarkEnding loaded;
    EXPECT_FALSE(loaded.Load(&file, &data));

    // Cutting at the third piece leaves two levels below the root; the same object that refused
    // the deeper chain now loads.
    deep->GetMarkingEnding1()->GetMarkingEnding1()->SetMarkingEnding1(nullptr);
    KFile allowed(Saved(*deep, &data));
    EXPECT_TRUE(loaded.Load(&allowed, &data));
}

}  // namespace
