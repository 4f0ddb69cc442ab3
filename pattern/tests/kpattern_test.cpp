/*
 * Tests KPattern, a single garment piece. The illusion-frame list starts with the top frame and
 * then follows each frame's parent slot 0, stopping when the chain repeats. Point pickers apply
 * the piece offset only in the all-pieces view and also search illusion frames whose action bit is
 * on. Further tests cover the grain line's angle and point references, the clean outline's effect
 * on emptiness and bounds, round trips of both record forms with rejection of truncated input, and
 * drawing of the grain label and fold line. ViewState and PickDC give the pick tests a fixed view
 * state and a one-to-one scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kpattern.h"
#include "pattern/tests/annotation_fixture.h"
#include "pattern/tests/grading_test_support.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

using grading_test::RecordingDC;

namespace {

// Restores the view state a test changes.
struct ViewState {
    // The view state is global. Saving it here and restoring it in the destructor keeps one test's
    // setting from leaking into later tests, even when an assertion leaves the scope early.
    explicit ViewState(KViewStateEnum state) : saved(KFrame::GetViewState()) {
        KFrame::SetViewState(state);
    }
    ~ViewState() { KFrame::SetViewState(saved); }
    KViewStateEnum saved;
};

// A context that maps a world millimetre to a pixel, for pick tests.
struct PickDC {
    PickDC() {
        // At scale 1 a world millimetre is one pixel, so the 2.0 pick tolerance is measured in
        // world units.
        dc.SetScale(1.0);
        dc.Attach(&surface);
    }
    KSurface surface{300, 300};
    KDC dc{&surface};
};

}  // namespace

TEST(KPattern, IllusionFramesFollowTheParentChain) {
    KFrame top;
    KPattern grandparent, parent, piece;
    piece.SetTopFrame(&top);
    // With only a top frame set, the list has that one entry, and any index past the end gives
    // nullptr.
    EXPECT_EQ(piece.GetIllusionCount(), 1);
    EXPECT_EQ(piece.GetIllusionFrame(0), &top);
    EXPECT_EQ(piece.GetIllusionFrame(1), nullptr);

    piece.SetParentFrame(0, &parent);
    parent.SetParentFrame(0, &grandparent);
    piece.SetParentFrame(1, &top);  // parent 1 is no part of the chain
    // The count of 3 is the top frame, then the parent, then the grandparent reached through
    // parent slot 0.
    EXPECT_EQ(piece.GetIllusionCount(), 3);
    EXPECT_EQ(piece.GetIllusionFrame(1), &parent);
    EXPECT_EQ(piece.GetIllusionFrame(2), &grandparent);

    // A chain that comes back on itself ends before the repeat.
    grandparent.SetParentFrame(0, &parent);
    // The loop from the grandparent back to the parent ends the walk at the repeat, so the count
    // stays 3.
    EXPECT_EQ(piece.GetIllusionCount(), 3);
    // A link back to the starting piece also stops the walk without adding an entry.
    grandparent.SetParentFrame(0, &piece);
    EXPECT_EQ(piece.GetIllusionCount(), 3);
}

TEST(KPattern, FindersUseTheOffsetOnlyInTheAllPiecesView) {
    PickDC pick;
    KDC& dc = pick.dc;
    KFrame owner;
    KPattern piece;
    piece.SetDataFrame(&owner);
    auto local = std::make_unique<KPoint>(5, 5);
    KPoint* point = local.get();
    piece.AddPoint(local.release());
    KCoordinate offset = piece.GetCoordinate();
    offset.offsetX = 200;
    offset.offsetY = 300;
    piece.SetCoordinate(offset);
    {
        ViewState state(kViewAllPieces);
        // In this view the offset (200, 300) is added to the point (5, 5), so a click at (205,
        // 305) hits it.
        EXPECT_EQ(piece.FindPoint(&dc, 205, 305, 2.0), point);
        std::vector<KObject*> found;
        piece.FindPoint(&dc, 200, 300, 210, 310, found);
        EXPECT_EQ(found, std::vector<KObject*>{point});
    }
    {
        ViewState state(kViewOnePiece);
        // Without the offset the point is only found at its own coordinates.
        EXPECT_EQ(piece.FindPoint(&dc, 205, 305, 2.0), nullptr);
        EXPECT_EQ(piece.FindPoint(&dc, 5, 5, 2.0), point);
    }
}

TEST(KPattern, IllusionFramesAreSearchedAfterThePieceWhenTheirBitIsOn) {
    PickDC pick;
    KDC& dc = pick.dc;
    ViewState state(kViewOnePiece);
    KFrame top;  // owns its point
    auto other = std::make_unique<KPoint>(40, 40);
    KPoint* topPoint = other.get();
    top.AddPoint(other.release());
    KFrame owner;
    KPattern piece;
    piece.SetDataFrame(&owner);
    piece.SetTopFrame(&top);
    // The piece itself holds nothing. The top frame's point is reached only once illusion action 0
    // is switched on, and both the single-point and rectangle pickers follow that bit.
    EXPECT_EQ(piece.FindPoint(&dc, 40, 40, 2.0), nullptr);
    piece.SetIllusionAction(0, true);
    EXPECT_EQ(piece.FindPoint(&dc, 40, 40, 2.0), topPoint);
    std::vector<KObject*> found;
    piece.FindPoint(&dc, 0, 0, 50, 50, found);
    EXPECT_EQ(found, std::vector<KObject*>{topPoint});
    piece.SetIllusionAction(0, false);
    EXPECT_EQ(piece.FindPoint(&dc, 40, 40, 2.0), nullptr);
}

TEST(KPattern, GrainLineAngleAndReferences) {
    KSiLiuLineInfo grain;
    EXPECT_EQ(grain.GetLineAng(), 0);
    // SetLineAng does nothing while the line is unset, so the line still reads as unset
    // afterwards.
    grain.SetLineAng(45);  // nothing on an unset line
    EXPECT_TRUE(grain.IsUnset());

    KPoint a(0, 0), b(10, 0);
    grain.SetPLine(&a, &b);
    grain.SetLine(0, 0, 10, 0);
    // The end point turns about the start: (10,0) at 90 degrees becomes (0,-10).
    grain.SetLineAng(90);
    EXPECT_NEAR(grain.GetLine().x2, 0, 1e-9);
    EXPECT_NEAR(grain.GetLine().y2, -10, 1e-9);
    EXPECT_NEAR(grain.GetLineAng(), 90, 1e-9);
    KPoint* first = &a;
    KPoint* second = &b;
    // Setting the angle drops both point references, because the line no longer follows them.
    grain.GetPLine(&first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);

    grain.SetPLine(&a, &b);
    // Replacing either referenced point clears both references.
    grain.ReplaceObject(&a, nullptr);
    grain.GetPLine(&first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);

    grain.SetPLine(&a, &b);
    // Deleting a referenced point returns 1 and clears the references, but the stored coordinates
    // remain.
    EXPECT_EQ(grain.DeleteObject(&b), 1);
    grain.GetPLine(&first, &second);
    EXPECT_EQ(first, nullptr);
    EXPECT_NEAR(grain.GetLine().y2, -10, 1e-9);  // the values stay
}

TEST(KPattern, CleanOutlineKeepsThePieceNonEmptyAndWidensItsBox) {
    AnnotatedPiece fixture;
    // A new fixture piece counts as empty; setting a clean outline is enough to make it non-empty.
    EXPECT_TRUE(fixture.piece.IsEmpty());
    KPolygon* outline = fixture.Outline({-5, 30, 30}, {2, 2, 40});
    fixture.piece.SetCleanOutline(outline);
    EXPECT_FALSE(fixture.piece.IsEmpty());
    double l = 0, t = 0, r = 0, b = 0;
    fixture.piece.Rect(l, t, r, b);
    // Rect reports the outline's extent, with b as the largest y (40) and l as the smallest x
    // (-5).
    EXPECT_EQ(l, -5);
    EXPECT_EQ(b, 40);
    EXPECT_EQ(r, 30);

    fixture.piece.GetSiLiuLineInfo().SetPLine(fixture.Make<KPoint>(), nullptr);
    // Removing the outline object returns true and clears the clean-outline pointer.
    EXPECT_TRUE(fixture.piece.RemoveAtObject(outline));
    EXPECT_EQ(fixture.piece.GetCleanOutline(), nullptr);
}

TEST(KPattern, RecordRoundTripsAndRefusesShortInput) {
    AnnotatedPiece fixture;
    KPattern& piece = fixture.piece;
    KPolygon* clean = fixture.Outline({0, 10, 10}, {0, 0, 10});
    KPolygon* coarse = fixture.Outline({-1, 11, 11}, {-1, -1, 11});
    KPoint* a = fixture.Make<KPoint>(1, 2);
    KPoint* b = fixture.Make<KPoint>(3, 4);
    piece.SetName("前片");
    piece.SetFrameTYPE(1);
    piece.SetCleanOutline(clean);
    piece.SetCoarseOutline(coarse);
    piece.SetIllusion(5);
    piece.GetPatternInfo().SetPatName("前片");
    piece.GetPatternInfo().SetPatCount(4);
    piece.GetSiLiuLineInfo().SetPLine(a, b);
    piece.GetSiLiuLineInfo().SetLine(1, 2, 3, 4.5);
    KSewInfo seam;
    seam.point1 = a;
    seam.point2 = b;
    seam.hem = 1;
    piece.GetSewData().GetSewInfoA().push_back(seam);
    piece.GetMarkData().SetMarkMethod(2);

    KReadData data;
    data.SetVersion(11);  // the version the file writer stamps
    // List registers the fixture's objects in the context, so saved pointers load back as the same
    // objects.
    fixture.List(data);
    const std::string bytes = RecordOf(piece, data);

    // Both the record form and the department form are checked the same way.
    for (bool department : {false, true}) {
        SCOPED_TRACE(department ? "department" : "record");
        KFile out;
        department ? piece.SaveDepartment(&out, &data) : piece.Save(&out, &data);
        const std::string saved = out.Bytes();
        KFile in(saved);
        KPattern loaded;
        ASSERT_TRUE(department ? loaded.LoadDepartment(&in, &data) : loaded.Load(&in, &data));
        EXPECT_EQ(loaded.GetCleanOutline(), clean);
        EXPECT_EQ(loaded.GetCoarseOutline(), coarse);
        EXPECT_EQ(loaded.GetIllusion(), 5);
        EXPECT_EQ(loaded.GetPatternInfo().GetPatCount(), 4);
        KPoint* first = nullptr;
        KPoint* second = nullptr;
        loaded.GetSiLiuLineInfo().GetPLine(&first, &second);
        EXPECT_EQ(first, a);
        EXPECT_EQ(second, b);
        ASSERT_EQ(loaded.GetSewData().GetSewInfoA().size(), 1u);
        EXPECT_EQ(loaded.GetMarkData().GetMarkMethod(), 2);
        KFile again;
        department ? loaded.SaveDepartment(&again, &data) : loaded.Save(&again, &data);
        // Saving the loaded piece gives the same bytes, so nothing is lost or reordered in a round
        // trip.
        EXPECT_EQ(again.Bytes(), saved);
        // Every seventh prefix of the saved bytes, from empty upward, must make the load fail.
        for (size_t size = 0; size < saved.size(); size += 7) {
            KFile shortFile(saved.substr(0, size));
            KPattern partial;
            EXPECT_FALSE(department ? partial.LoadDepartment(&shortFile, &data)
                                    : partial.Load(&shortFile, &data))
                << size;
        }
    }
    EXPECT_FALSE(bytes.empty());
}

TEST(KPattern, DrawsTheFoldAndTheGrainLabel) {
    RecordingDC dc;
    AnnotatedPiece fixture;
    KPattern& piece = fixture.piece;
    piece.SetName("N");
    piece.GetSiLiuLineInfo().SetLine(10, 10, 10, 50);
    piece.DrawSiLiuLine(&dc);
    piece.DrawSymmetryLine(&dc);
    // With no outline, neither the grain line nor the fold line draws anything.
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_TRUE(dc.texts.empty());

    KPolygon* outline = fixture.Outline({0, 20, 20}, {0, 0, 60});
    fixture.SetOutlines(outline);
    piece.DrawSiLiuLine(&dc);
    ASSERT_EQ(dc.texts.size(), 1u);
    // Once an outline exists, the grain line draws exactly one label, the piece name followed by
    // "*2".
    EXPECT_EQ(dc.texts[0].text, "N*2");

    KPoint* p = fixture.Make<KPoint>(0, 0);
    KPoint* q = fixture.Make<KPoint>(0, 60);
    KPoint* r = fixture.Make<KPoint>(20, 0);
    // Two hem seams start at p, one to q (0,60) and one to r (20,0). Only one fold line is drawn,
    // and its end lies on y = 60, the p–q edge.
    for (KPoint* end : {q, r}) {
        KSewInfo fold;
        fold.point1 = p;
        fold.point2 = end;
        fold.hem = 1;
        piece.GetSewData().GetSewInfoA().push_back(fold);
    }
    dc.lines.clear();
    piece.DrawSymmetryLine(&dc);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].y2, 60);
}
