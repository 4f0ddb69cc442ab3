/*
 * Tests for KMBed's counting, measuring, lookups, cloning and stripe-grid snapping. SampleBed
 * builds one file with id 4 holding one pattern group and one pattern, with a 100 by 50 mm source
 * piece per size name. Place adds a group holding a shifted copy of a source piece, together with
 * that source, its hand and an identifier. Counts compare what a source piece plans with its
 * placed copies; measures come out in millimetres while positions are in thousandths. The stripe
 * tests use bare beds whose material sets the stripe spacing, offset and sub-stripes.
 */
#include "marker/model/bed/kmbed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "marker/testing/kmsamplepieces.h"

namespace {

// A bed with one file of one group and one pattern holding one source piece
// per size name given.
struct SampleBed {
    // Each size gets its own piece in the same pattern, so source index k follows the order of the
    // sizes.
    explicit SampleBed(std::vector<std::string> sizes = {"M"}) {
        auto file = std::make_unique<KMFile>();
        file->SetFileID(4);
        auto group = std::make_unique<KMPatternGroup>();
        auto pattern = std::make_unique<KMPattern>();
        for (const std::string& size : sizes) {
            auto piece = kmsample::Piece("前片", 0, 0, 100000, 50000);
            piece->SetSizeName(size);
            pattern->Add(std::move(piece));
        }
        group->Add(std::move(pattern));
        file->Add(std::move(group));
        bed.AddFile(std::move(file));
    }

    // An index past the last source gives nullptr.
    KMMarkEnding* Source(int k = 0) const { return bed.FindFMarkEnding(k); }

    // A placed copy of source k at x (thousandths).
    KMArrange* Place(int32_t x, bool left = true, int k = 0, double uuid = 0) {
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(Source(k));
        group->SetPATLeft(left);
        // Copies sharing 45000.25 count as one piece; the default 0 keeps copies apart, as the
        // three placements in Measures count 3.
        group->SetUUID(uuid);
        auto piece = std::make_unique<KMMarkEnding>(*Source(k));
        piece->_Move(x, 0);
        // Recomputed after the move so that measures use the shifted bounds.
        piece->GetOuterOutline()._InitRect();
        group->Add(std::move(piece));
        KMArrange* raw = group.get();
        bed.AddArrange(std::move(group));
        return raw;
    }

    KMBed bed;
};

TEST(KMBedTest, PlannedAndPlacedCounts) {
    SampleBed s;
    KMMarkEnding* piece = s.Source();
    // Three sets of one left and one right give 6 planned pieces, 3 of them left.
    piece->SetPATCount(3);
    EXPECT_TRUE(s.bed.AutoRevIsLeft(piece));
    EXPECT_TRUE(s.bed.AutoRevIsRight(piece));
    s.Place(0, true);
    s.Place(200000, true);
    s.Place(400000, false);
    int left = 0, right = 0;
    EXPECT_EQ(s.bed.ComputerFPATPieceCount(piece, &left, nullptr), 6);
    EXPECT_EQ(left, 3);
    // Two lefts and one right are placed, which makes one whole set.
    EXPECT_EQ(s.bed.ComputerAPATPieceCount(piece, &left, &right), 3);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(s.bed.ComputerAPATSuitCount(piece, nullptr, nullptr), 1);
    EXPECT_TRUE(s.bed.CanMarked(piece));
    EXPECT_FALSE(s.bed.AutoRevIsLeft(piece));
    EXPECT_TRUE(s.bed.AutoRevIsRight(piece));
    EXPECT_EQ(s.bed.ComputerFSuitCount(), 3);
    EXPECT_EQ(s.bed.ComputerASuitCount(), 1);
    // A size count needs both the file id 4 and the size name to match.
    EXPECT_EQ(s.bed.ComputerSIZESuitCount(4, "M"), 1);
    EXPECT_EQ(s.bed.ComputerSIZESuitCount(4, "L"), 0);
    EXPECT_EQ(s.bed.ComputerSIZESuitCount(5, "M"), 0);

    // No hands planned: no sets, no division by zero.
    piece->SetLDouble(0);
    // With both hands at zero a set needs no pieces, and the set count comes out 0.
    piece->SetRDouble(0);
    EXPECT_EQ(s.bed.ComputerAPATSuitCount(piece, nullptr, nullptr), 0);
}

TEST(KMBedTest, CutPiecesCountOnceAndShareTheirSet) {
    SampleBed s;
    // Same identifier, so the two copies are parts of one piece and count once.
    s.Place(300000, true, 0, 45000.25);
    s.Place(100000, true, 0, 45000.25);
    EXPECT_EQ(s.bed.ComputerAPieceCount(), 1);
    EXPECT_EQ(s.bed.ComputerAPATPieceCount(s.Source(), nullptr, nullptr), 1);
    s.bed.FillSuitN();
    const auto& groups = s.bed.GetArrange();
    EXPECT_EQ(groups[0]->GetAt(0)->GetSuitNumber(), groups[1]->GetAt(0)->GetSuitNumber());
    // Part numbers follow x, not the order of placement: the copy at 100000 is part 1, the one at
    // 300000 part 2.
    EXPECT_EQ(groups[1]->GetAt(0)->GetPartNumber(), 1);  // the left part
    EXPECT_EQ(groups[0]->GetAt(0)->GetPartNumber(), 2);
}

TEST(KMBedTest, SetsNumberedLeftToRight) {
    SampleBed s;
    // Two lefts make a set, so by x the copies at 0 and 200000 form set 1 and the one at 500000
    // starts set 2.
    s.Source()->SetLDouble(2);
    KMArrange* third = s.Place(500000);
    KMArrange* first = s.Place(0);
    KMArrange* second = s.Place(200000);
    s.bed.FillSuitN();
    EXPECT_EQ(first->GetAt(0)->GetSuitNumber(), 1);
    EXPECT_EQ(second->GetAt(0)->GetSuitNumber(), 1);
    EXPECT_EQ(third->GetAt(0)->GetSuitNumber(), 2);
}

TEST(KMBedTest, Measures) {
    SampleBed empty;
    // An empty bed measures zero and has a utilisation of 1; with a zero material width the gross
    // length is 1.
    EXPECT_EQ(empty.bed.ComputerLenA(), 0);
    EXPECT_EQ(empty.bed.ComputerWidthA(), 0);
    EXPECT_EQ(empty.bed.ComputerAreaA(), 0);
    EXPECT_EQ(empty.bed.ComputerRatio(), 1);
    EXPECT_EQ(empty.bed.ComputerLenS(), 0);
    empty.bed.GetMaterial().SetMatWidth(0);
    EXPECT_EQ(empty.bed.ComputerGSLen(0.8), 1);

    SampleBed s;
    s.Place(0);
    s.Place(900000);  // reaches x = 1,000,000
    // From 0 to 1,000,000 thousandths is 1000 mm; two 100 × 50 pieces cover 10000 mm² of 1000 ×
    // 1440, so the default material width is 1440 mm.
    EXPECT_DOUBLE_EQ(s.bed.ComputerLenA(), 1000);
    EXPECT_DOUBLE_EQ(s.bed.ComputerWidthA(), 50);
    EXPECT_DOUBLE_EQ(s.bed.ComputerAreaA(), 2 * 100 * 50);
    EXPECT_DOUBLE_EQ(s.bed.ComputerRatio(), 10000.0 / (1000 * 1440));
    s.bed.GetMaterial().SetMatRatio(0.2, 0);
    // A shrink of 0.2 lengthens the measure to 1000 / 0.8 = 1250.
    EXPECT_DOUBLE_EQ(s.bed.ComputerLenA(), 1250);
    s.Place(-10000);  // 10 mm left of 0, unscaled
    // The 10 mm added on the left are not divided by the shrink: 1250 + 10 = 1260.
    EXPECT_DOUBLE_EQ(s.bed.ComputerLenA(), 1260);
    s.bed.FillArrangeInfo();
    EXPECT_EQ(s.bed.GetArrangeInfo().GetPieceed(), 3);
    EXPECT_EQ(s.bed.GetArrangeInfo().GetPiece(), 2);
    EXPECT_EQ(s.bed.GetArrangeInfo().GetSuited(), 0);  // lefts only: no set is whole
    EXPECT_DOUBLE_EQ(s.bed.GetArrangeInfo().GetLenS(), 0);
    // 2 × 5000 mm² scaled by 1.25 over the 1440 mm width, about 8.68 mm.
    EXPECT_DOUBLE_EQ(s.bed.ComputerGSLen(0.8), 2 * 5000 * 1.25 / 1440);

    // On a back bed the utilisation counts its free area: its pieces less
    // their closed flag lines.
    auto back = std::make_unique<SampleBed>();
    // A 10 by 10 mm closed flag line, 100 mm², comes off the back piece's 5000 mm².
    KMArrange* big = back->Place(0);
    auto hole = std::make_unique<KMPolyline>();
    for (auto [x, y] : {std::pair{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}) {
        hole->AddPoint(x, y);
    }
    big->GetAt(0)->AddFlagLine(std::move(hole));
    SampleBed front;
    front.Place(0);
    auto backBed = std::make_unique<KMBed>();
    // The back bed is cloned, and the front bed takes ownership of the clone.
    back->bed.Clone(backBed.get());
    front.bed.SetBackBed(std::move(backBed));
    // The front's 5000 mm² over the back's free 4900 mm² gives a ratio just above 1.
    EXPECT_DOUBLE_EQ(front.bed.ComputerRatio(), 5000.0 / (5000 - 100));
    EXPECT_EQ(front.bed.ComputerLenS(), 0);
}

TEST(KMBedTest, LookupsAndClone) {
    SampleBed s({"S", "M"});
    KMArrange* placed = s.Place(0, true, 1);
    KMMarkEnding* m = s.Source(1);
    KMFile* file = nullptr;
    KMPattern* pattern = nullptr;
    // Out-parameters given as nullptr are skipped; a piece in no pattern gives -1.
    EXPECT_EQ(s.bed.FindFPaternPAT(m, &file, nullptr, &pattern), 1);
    EXPECT_EQ(file, s.bed.GetFile()[0].get());
    // The one-argument form returns the same pattern the out-parameter received.
    EXPECT_EQ(s.bed.FindFPaternPAT(m), pattern);
    KMMarkEnding stranger;
    EXPECT_EQ(s.bed.FindFPaternPAT(&stranger, &file, nullptr, nullptr), -1);
    EXPECT_EQ(s.bed.FindFMarkEnding(m), 1);
    EXPECT_EQ(s.bed.FindFMarkEnding(2), nullptr);
    // A text leads back to the placed copy holding it; a source piece's text finds nothing.
    EXPECT_EQ(s.bed.FindMText(placed->GetAt(0)->GetAtText(0)), placed->GetAt(0));
    EXPECT_EQ(s.bed.FindMText(m->GetAtText(0)), nullptr);  // a source piece is not placed

    s.bed.SetTempLeftTop(-5, -6);
    s.bed.SetTempRightBottom(7, 8);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The default bed of 20000 by 1440 mm, in thousandths, widened by the temporary left-top and
    // right-bottom offsets.
    s.bed.GetMarkerRange(x0, y0, x1, y1);
    EXPECT_EQ(x0, -5);
    EXPECT_EQ(x1, 20000000 + 7);
    EXPECT_EQ(y1, 1440000 + 8);
    int32_t l = 1, t = 2, r = 3, b = 4;
    SampleBed().bed._Rect(l, t, r, b);
    EXPECT_EQ(l + t + r + b, 10);  // untouched without groups

    s.bed.GetSplitGrid().AddXSplit(100);
    KMBed copy;
    copy.GetSplitGrid().AddYSplit(5);
    // Clone rebuilds the groups with their sources pointing into the copy's own files, but leaves
    // the target's split grid alone: the X line at 100 is not carried over and the Y line at 5
    // stays.
    s.bed.Clone(&copy);
    ASSERT_EQ(copy.GetArrange().size(), 1u);
    EXPECT_EQ(copy.GetArrange()[0]->GetSrcMarkEnding(), copy.FindFMarkEnding(1));
    EXPECT_EQ(copy.GetSplitGrid().GetXSplitCount(), 0);
    EXPECT_EQ(copy.GetSplitGrid().GetYSplitCount(), 1);
    EXPECT_EQ(copy.ComputerAPieceCount(), 1);
}

TEST(KMBedTest, StripeGrid) {
    KMBed bed;
    bed.GetMaterial().SetStrip(10, 0);
    int col = 0, row = 0;
    int32_t dx = 0, dy = 0;
    // Stripes 10 mm apart put 25.3 in column 2, 5.3 mm (5300) past its line; with no stripe
    // across, the row is -1.
    bed._GetGridPointPos(col, row, dx, dy, 25.3, 7);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(dx, 5300);
    EXPECT_EQ(row, -1);

    bed.GetMaterial().SetOffset(4, 0);
    bed._GetGridPointPos(col, row, dx, dy, 2, 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(dx, 2000);
    bed._GetGridPointPos(col, row, dx, dy, 17, 0);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(dx, 3000);
    // Back into the cell under (37, 0): cell 4, whose line lies at
    // 4 * 10 + 4 = 44, so 3 mm past it is 47, mirrored about it 41.
    double x = 37, y = 0;
    bed._GetRevGridPointPos(x, y, 3000, 0, false, false);
    EXPECT_DOUBLE_EQ(x, 47);
    x = 37;
    bed._GetRevGridPointPos(x, y, 3000, 0, true, false);
    EXPECT_DOUBLE_EQ(x, 41);

    KMBed subs;
    subs.GetMaterial().SetStrip(10, 0);
    subs.GetMaterial().AddXSubStrip(3);
    subs.GetMaterial().AddXSubColor(1);
    subs.GetMaterial().AddXSubStrip(7);
    subs.GetMaterial().AddXSubColor(2);
    struct Case {
        double px;
        // Sub-stripes at 3 and 7 give cross points at 0, 3, 7 and 10, and each x snaps to the
        // nearest: 4.9 is 1.9 from 3 and 2.1 from 7.
        double cross;
    } const cases[] = {{6.2, 7}, {4.9, 3}, {9.5, 10}, {0.4, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(subs.FindGridCrossPoint(nullptr, x, y, c.px, 2));
        EXPECT_DOUBLE_EQ(x, c.cross) << c.px;
        EXPECT_DOUBLE_EQ(y, 2) << c.px;  // no repeat across: the pointer's y
    }
    KMBed plain;
    plain.GetMaterial().SetStrip(10, 0);
    for (double px : {10.0, 12.5, 19.9}) {
        // Every x in the stripe from 10 to 20 snaps to its middle, 15.
        plain.FindGridCenterPoint(nullptr, x, y, px, 0);
        EXPECT_DOUBLE_EQ(x, 15) << px;
    }
    subs.FindGridCenterPoint(nullptr, x, y, 4.9, 0);
    EXPECT_DOUBLE_EQ(x, 5);  // between the sub-stripes 3 and 7
    // 2.5 lies 2.5 from the line at 0 and 2.5 from the middle at 5: the
    // cross point wins the tie.
    plain.FindGridMixPoint(nullptr, x, y, 2.5, 0);
    EXPECT_DOUBLE_EQ(x, 0);
    plain.FindGridMixPoint(nullptr, x, y, 4, 0);
    EXPECT_DOUBLE_EQ(x, 5);

    // Lines beyond the bed are not looked at.
    KMBed shortBed;
    shortBed.GetBedInfo().SetLength(25);
    shortBed.GetMaterial().SetStrip(10, 0);
    bool fx = false, fy = true;
    double fromX = 0, lineX = 0, fromY = 0, lineY = 0;
    // On a 25 mm bed the lines at 0, 10 and 20 are looked at and 30 is not, so from 29 the nearest
    // line is 20 although 30 is closer; with no stripes across, no y line is found.
    ASSERT_TRUE(shortBed.FindNearestGridLine(fx, fromX, lineX, fy, fromY, lineY, 29, 0, 40, 0));
    EXPECT_TRUE(fx);
    EXPECT_FALSE(fy);
    EXPECT_DOUBLE_EQ(lineX, 20);
    EXPECT_DOUBLE_EQ(fromX, 29);
    KMBed none;
    none.GetMaterial().SetStrip(0, 0);
    // A stripe spacing of zero leaves no lines, so the search fails.
    EXPECT_FALSE(none.FindNearestGridLine(fx, fromX, lineX, fy, fromY, lineY, 0, 0, 1, 1));
}

}  // namespace
