// The view tools driven in world millimetres: pieces moved on the sheet while
// all pieces are shown, and the box zoom with its history and animation.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/view/kviewcore.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/view/ktoolframemove.h"
#include "drafttools/view/ktoolzoom.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"

namespace {

// The view's scale and scroll position: what a zoom changes.
struct ViewPlace {
    // Zero until Place() fills it from the view's device context; Place() always sets both
    // members, so the defaulted comparison covers scale and scroll together.
    double scale = 0;
    KDevicePoint scroll;
    // Memberwise, with the scale compared as an exact double: a zoom back has to restore the very
    // same value, not a near one.
    friend bool operator==(const ViewPlace&, const ViewPlace&) = default;
};

// Lets gtest print a ViewPlace when an EXPECT_EQ between two places fails.
std::ostream& operator<<(std::ostream& out, const ViewPlace& place) {
    return out << "scale " << place.scale << " scroll " << place.scroll.x << ","
               << place.scroll.y;
}

// The box of the pixels where two images differ; empty when none do.
QRect Differences(const QImage& a, const QImage& b) {
    // The bounds start inverted so the first differing pixel sets all four; if no pixel differs,
    // right stays -1. Example: 4 by 3 images differing only at (2, 1) give left = right = 2 and
    // top = bottom = 1.
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Compares the full QRgb value of each pixel, alpha included.
            if (a.pixel(x, y) != b.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // QRect from two corners is inclusive, so the single pixel above gives a width of 1, while the
    // empty QRect() gives 0.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// All pieces shown with the rectangle piece current; the curved piece
// (700..900 by 100..250) is the one dragged.
class FrameMove : public DrawToolTest<KToolFrameMove> {
protected:
    // Remembers the frame current before the rectangle piece is selected. EraseBkgnd is called
    // after the view state and selection change, so it runs with both in place.
    FrameMove() {
        design = harness.Layer().GetSelFrame();
        // The view state is static on KFrame and so outlives a test; the destructor puts the
        // drafting view back for the fixtures that follow.
        KFrame::SetViewState(kViewAllPieces);
        harness.Layer().SetSelFrame(layer.rectangle);
        harness.View().EraseBkgnd(nullptr);
    }
    ~FrameMove() override { KFrame::SetViewState(kViewDesign); }

    KFrame* design = nullptr;

    // Two moves, one at the midpoint and one at the end, so the tool sees motion before the
    // release.
    void Drag(double x1, double y1, double x2, double y2) {
        harness.Driver().press(x1, y1);
        harness.move((x1 + x2) / 2, (y1 + y2) / 2);
        harness.move(x2, y2);
        harness.Driver().release(x2, y2);
    }
    // The layer's bytes with the curved piece put back at the origin.
    std::string BytesWithCurvedAt(const KCoordinate& place) {
        // Swaps the given coordinate in only while serialising and then restores the moved one.
        // Comparing the result with the bytes taken before the drag shows that nothing but the
        // curved piece's coordinate changed.
        const KCoordinate moved = layer.curved->GetCoordinate();
        layer.curved->SetCoordinate(place);
        std::string bytes = harness.LayerBytes();
        layer.curved->SetCoordinate(moved);
        return bytes;
    }
};

TEST_F(FrameMove, DraggingAnotherPieceMovesOnlyItsOriginAndAddsUp) {
    layer.curved->SetCoordinate(KCoordinate(0, 0, 3, 4));
    const std::string before = harness.LayerBytes();
    Drag(800, 150, 850, 190);
    const KCoordinate once = layer.curved->GetCoordinate();
    EXPECT_DOUBLE_EQ(once.offsetX, 50);
    EXPECT_DOUBLE_EQ(once.offsetY, 40);
    EXPECT_DOUBLE_EQ(once.value3, 3);
    EXPECT_DOUBLE_EQ(once.value4, 4);
    EXPECT_TRUE(BytesWithCurvedAt(KCoordinate(0, 0, 3, 4)) == before);
    EXPECT_EQ(layer.rectangle->GetCoordinate().offsetX, 0);
    EXPECT_EQ(harness.Layer().GetSelFrame(), layer.rectangle);

    // The piece now lies 50, 40 further: the second drag starts there.
    Drag(860, 200, 840, 230);
    EXPECT_DOUBLE_EQ(layer.curved->GetCoordinate().offsetX, 30);
    EXPECT_DOUBLE_EQ(layer.curved->GetCoordinate().offsetY, 70);
    // The move is written straight into the piece with no undo snapshot and no command, yet it
    // marks the document modified.
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_TRUE(harness.Document().IsModified());
    // After the release the tool reports itself idle again.
    EXPECT_EQ(tool->IsIdeal(), 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_framemove.png");
}

// A press and release at one point moves by zero, and the layer bytes stay identical.
TEST_F(FrameMove, PressAndReleaseInOnePlaceWriteTheSameBlock) {
    const std::string before = harness.LayerBytes();
    harness.click(800, 150);
    EXPECT_TRUE(harness.LayerBytes() == before);
    EXPECT_EQ(harness.Host().ShownFrames(), 1);  // the box, drawn once
}

TEST_F(FrameMove, TheBoxIsDrawnOnTheShownImageAndASwitchMovesNothing) {
    const QImage fresh = harness.View().GetShownImage().GetImage().copy();
    const std::string before = harness.LayerBytes();
    harness.Driver().press(800, 150);
    harness.move(820, 170);
    EXPECT_EQ(tool->MovingFrame(), layer.curved);
    // Drawn, erased and drawn again: three frames, the box 20 mm further.
    EXPECT_EQ(harness.Host().ShownFrames(), 3);
    const QRect box = Differences(fresh, harness.View().GetShownImage().GetImage());
    // l, t, r and b start at opposite extremes before Rect writes the curved piece's bounds into
    // them.
    double l = 99999, t = 99999, r = -99999, b = -99999;
    layer.curved->Rect(l, t, r, b);
    const KDevicePoint corner = harness.ToDevice(l + 20, t + 20);
    EXPECT_NEAR(box.left(), corner.x, 1);
    EXPECT_NEAR(box.top(), corner.y, 1);

    // Installing another tool while the button is down ends the drag. The release then moves
    // nothing and leaves the shown image as it was before the press.
    harness.Install(KToolZoom::kCommandId,
                    std::make_unique<KToolZoom>(&harness.Document(), &harness.View()));
    harness.Driver().release(820, 170);
    EXPECT_TRUE(harness.LayerBytes() == before);
    EXPECT_FALSE(harness.Document().IsModified());
    EXPECT_EQ(harness.View().GetShownImage().GetImage(), fresh);
    EXPECT_EQ(tool->IsIdeal(), 1);
}

// A repaint under the drag (the window resized by a pane docked beside it)
// takes the box along with the old image: the next move draws only the box
// where the drag is, and draws nothing back where the old box was.
TEST_F(FrameMove, ARepaintUnderTheDragLeavesNoBoxBehind) {
    // The press, the resize and the delayed erase are followed by a paint, and the drag ends at
    // (850, 200), 50 mm from the press on each axis. If anything were redrawn at the old box near
    // (820, 170), the difference box would be wider than the piece shifted by 50.
    harness.Driver().press(800, 150);
    harness.move(820, 170);
    harness.View().SetClientSize(1100, 640);
    harness.View().DelayEraseBkgnd(1);
    ASSERT_TRUE(harness.Paint());
    const QImage repainted = harness.View().GetShownImage().GetImage().copy();
    harness.move(850, 200);
    const QRect box = Differences(repainted, harness.View().GetShownImage().GetImage());
    double l = 99999, t = 99999, r = -99999, b = -99999;
    layer.curved->Rect(l, t, r, b);
    const KDevicePoint topLeft = harness.ToDevice(l + 50, t + 50);
    const KDevicePoint bottomRight = harness.ToDevice(r + 50, b + 50);
    EXPECT_NEAR(box.left(), topLeft.x, 1);
    EXPECT_NEAR(box.top(), topLeft.y, 1);
    EXPECT_NEAR(box.right(), bottomRight.x, 1);
    EXPECT_NEAR(box.bottom(), bottomRight.y, 1);
    harness.Driver().release(850, 200);
}

// Each case presses where no drag may begin. The offsets stay zero, no frame is shown across all
// four cases, and the document is never marked modified.
TEST_F(FrameMove, NothingOutsidePiecesOtherViewsOrWithoutACurrentPiece) {
    const struct {
        const char* what;
        KViewStateEnum state;
        bool currentPiece;
        double x, y;
    } cases[] = {
        {"outside every piece", kViewAllPieces, true, 650, 300},
        {"one-piece view", kViewOnePiece, true, 800, 150},
        {"drafting view", kViewDesign, true, 800, 150},
        {"design frame current", kViewAllPieces, false, 800, 150},
    };
    for (const auto& c : cases) {
        KFrame::SetViewState(c.state);
        // The cast gives both branches of ?: the type KFrame*.
        harness.Layer().SetSelFrame(c.currentPiece ? static_cast<KFrame*>(layer.rectangle) : design);
        harness.Driver().press(c.x, c.y);
        EXPECT_EQ(tool->MovingFrame(), nullptr) << c.what;
        harness.move(c.x + 30, c.y + 30);
        harness.Driver().release(c.x + 30, c.y + 30);
        EXPECT_EQ(layer.curved->GetCoordinate().offsetX, 0) << c.what;
        EXPECT_EQ(layer.rectangle->GetCoordinate().offsetX, 0) << c.what;
    }
    EXPECT_EQ(harness.Host().ShownFrames(), 0);
    EXPECT_FALSE(harness.Document().IsModified());
}

// The zoom tool in the drafting view, scrolled to the world origin at one
// pixel a millimetre.
class Zoom : public DrawToolTest<KToolZoom> {
protected:
    ViewPlace Place() {
        return {harness.View().GetKDC()->GetScale(), harness.View().GetScrollPosition()};
    }
    // The world box from fractions of the visible area.
    void DragVisible(double fx1, double fy1, double fx2, double fy2, unsigned flags = 0) {
        // Converts the client's corners to world millimetres, so the fractions follow the current
        // zoom. At the fixture's one pixel a millimetre over 1000 by 600, fractions 0.2..0.7 by
        // 0.2..0.8 give the box (200, 120) to (700, 480).
        const KDevicePoint corners[2] = {{0, 0}, {KToolHarness::kClientWidth,
                                                  KToolHarness::kClientHeight}};
        KPoint world[2];
        harness.View().GetKDC()->DPtoLP(corners, world, 2);
        const double w = world[1].x - world[0].x;
        const double h = world[1].y - world[0].y;
        Drag(world[0].x + fx1 * w, world[0].y + fy1 * h, world[0].x + fx2 * w,
             world[0].y + fy2 * h, flags);
    }
    // Passes the same flags to the press, the move and the release, so the modifiers are held for
    // the whole drag.
    void Drag(double x1, double y1, double x2, double y2, unsigned flags = 0) {
        harness.Driver().press(x1, y1, flags);
        harness.move(x2, y2, flags);
        harness.Driver().release(x2, y2, flags);
    }
};

// With three entries kept, the places left are those before the first, second and fifth zooms. The
// walk back therefore jumps from before[4] to before[1].
TEST_F(Zoom, FiveZoomsThenRightClicksWalkTheShortHistoryBack) {
    std::vector<ViewPlace> before;
    for (int i = 0; i < 5; ++i) {
        before.push_back(Place());
        DragVisible(0.2, 0.2, 0.7, 0.8);
        // The box covers 0.5 by 0.6 of the visible area, so fitting it scales by at least 1 / 0.6,
        // about 1.67; 1.4 leaves a margin.
        EXPECT_GT(Place().scale, before.back().scale * 1.4) << i;
    }
    EXPECT_EQ(tool->HistorySize(), 3);
    const ViewPlace expected[] = {before[4], before[1], before[0]};
    for (const ViewPlace& place : expected) {
        harness.rclick(100, 100);
        EXPECT_EQ(Place(), place);
    }
    EXPECT_EQ(tool->IsIdeal(), 1);
    // With the history used up, a further right click leaves the view at before[0].
    harness.rclick(100, 100);
    EXPECT_EQ(Place(), before[0]);
    harness.WritePng("vzdraft_zoom_back.png");
}

// 1000 / 200 and 600 / 120 both give 5, and the scroll lands on the box's corner at (100, 100).
TEST_F(Zoom, ABoxFillsTheViewAndAnUpwardBoxHalvesWhateverTheModifiers) {
    Drag(100, 100, 300, 220);
    const ViewPlace filled = Place();
    // 200 by 120 mm into 1000 by 600 pixels.
    EXPECT_NEAR(filled.scale, 5.0, 0.01);
    EXPECT_NEAR(filled.scroll.x, 100, 1);
    EXPECT_NEAR(filled.scroll.y, 100, 1);
    harness.WritePng("vzdraft_zoom_box.png");

    // A box dragged upward halves the scale. With Shift held it still halves, and no page-zoom
    // choice is asked for.
    for (const unsigned flags : {0u, KViewCore::kFlagShift}) {
        const double scale = Place().scale;
        DragVisible(0.2, 0.8, 0.8, 0.2, flags);
        EXPECT_NEAR(Place().scale, scale / 2, scale * 0.01) << flags;
    }
    EXPECT_TRUE(harness.Ui().ChoiceRequests().empty());
}

// None of these three boxes changes the place, adds a history entry or shows a frame.
TEST_F(Zoom, SmallOrFlatBoxesZoomNothing) {
    const ViewPlace start = Place();
    Drag(100, 100, 400, 100);  // no height
    Drag(100, 100, 104, 300);  // 4 mm wide
    Drag(100, 100, 100, 100);
    EXPECT_EQ(Place(), start);
    EXPECT_EQ(tool->HistorySize(), 0);
    EXPECT_EQ(harness.Host().ShownFrames(), 0);
}

// The scale is the chosen ratio times the logical dpi over 25.4. The first case gives 1.0 × 96 /
// 25.4, about 3.78 pixels a millimetre, and the third gives 0.5 × 192 / 25.4, the same 3.78. The
// Control drag shares the centre (300, 200) and lands on the identical place.
TEST_F(Zoom, PageZoomDependsOnlyOnTheCentreAndTheRatio) {
    harness.Ui().QueueChoice(1.0);
    Drag(200, 100, 400, 300, KViewCore::kFlagShift);
    const ViewPlace page = Place();
    // One millimetre takes one screen millimetre at 96 pixels an inch.
    EXPECT_NEAR(page.scale, 96 / 25.4, 0.002);
    harness.rclick(300, 200);

    harness.Ui().QueueChoice(1.0);
    Drag(250, 150, 350, 250, KViewCore::kFlagControl);  // same centre, smaller
    EXPECT_EQ(Place(), page);
    harness.rclick(300, 200);

    harness.Ui().QueueChoice(0.5);
    harness.Host().SetLogicalDpi(192, 192);
    Drag(200, 100, 400, 300, KViewCore::kFlagShift);
    EXPECT_NEAR(Place().scale, 96 / 25.4, 0.002);
    EXPECT_EQ(harness.Ui().ChoiceRequests().size(), 3u);
}

// Frames are cleared after the first zoom, so only frames from the cancelled drag are counted.
TEST_F(Zoom, CancelledPageZoomLeavesScaleScrollAndHistory) {
    DragVisible(0.2, 0.2, 0.7, 0.8);
    const ViewPlace start = Place();
    harness.Host().ClearFrames();
    harness.Ui().QueueChoiceCancel();
    Drag(200, 100, 400, 300, KViewCore::kFlagShift);
    EXPECT_EQ(Place(), start);
    EXPECT_EQ(tool->HistorySize(), 1);
    EXPECT_EQ(harness.Host().ShownFrames(), 0);
}

TEST_F(Zoom, TenAnimationFramesGrowWhenZoomingInAndShrinkWhenOut) {
    struct Case {
        const char* what;
        double y1, y2;
        bool grows;
    };
    for (const Case& c : {Case{"in", 0.2, 0.8, true}, Case{"out", 0.8, 0.2, false}}) {
        // Copied afresh for each case, so the "out" frames are measured against the view that the
        // "in" zoom left.
        const QImage still = harness.View().GetShownImage().GetImage().copy();
        std::vector<int> widths;
        harness.Host().ClearFrames();
        harness.Host().OnShowNow([&] {
            widths.push_back(Differences(still, harness.View().GetShownImage().GetImage()).width());
        });
        DragVisible(0.2, c.y1, 0.8, c.y2);
        // The callback captures widths and still by reference, so it is removed before they go out
        // of scope.
        harness.Host().OnShowNow(nullptr);
        ASSERT_EQ(widths.size(), 10u) << c.what;
        EXPECT_EQ(harness.Host().Waits(),
                  std::vector<std::chrono::milliseconds>(10, std::chrono::milliseconds(10)));
        // The first frame of a shrink lies on the client's edges.
        for (size_t i = 2; i < widths.size(); ++i) {
            EXPECT_EQ(widths[i] > widths[i - 1], c.grows) << c.what << " frame " << i;
        }
    }
}

// A tenth off each side leaves 800 by 480 of the 1000 by 600 client. The scale is the smaller of
// the two ratios, so the whole frame fits, and the zoom adds one history entry.
TEST_F(Zoom, FullFitsTheSelectedFrameLessATenthASide) {
    tool->ZoomFull(harness.View().GetKDC());
    // The design frame's box in 800 by 480 pixels.
    double l = 99999, t = 99999, r = -99999, b = -99999;
    harness.Frame().Rect(l, t, r, b);
    EXPECT_NEAR(Place().scale, std::min(800 / (r - l), 480 / (b - t)), 0.01);
    EXPECT_EQ(tool->HistorySize(), 1);
}
