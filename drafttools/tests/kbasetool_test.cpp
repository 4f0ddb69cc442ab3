/*
 * Tests the base drawing tool through a probe subclass installed in a tool harness. The areas
 * covered are when the tool is usable, when a click in the all-pieces view switches the current
 * piece, which cursor a move gives, value entry, undo snapshots and repainting. The probe passes
 * each left click to PATSelected and records the answer. It sets the icon cursor on each move,
 * using the curve the test hands it. The fixture builds square pieces and keeps their outlines in
 * a member declared before the harness. TearDown puts the view state, set through a static call,
 * back to design.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kbasetool.h"
#include "frame/document/kdocument.h"
#include "frame/testing/ktoolharness.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {

// A tool that offers every click to PATSelected and sets the cursor on every
// move, with the curve it edits.
class KBaseProbeTool : public KBaseTool {
public:
    using KBaseTool::KBaseTool;
    // The test sets whether the probe reports itself idle; a busy tool is expected to leave the
    // current piece alone when clicked.
    int IsIdeal() override { return idle ? 1 : 0; }
    void OnLButtonDown(unsigned, KDevicePoint, KPoint world) override {
        // Each PATSelected result is kept in order, so a test can match clicks to whether they
        // switched the piece.
        consumed.push_back(PATSelected(world));
    }
    void OnMouseMove(unsigned, KDevicePoint, KPoint world) override {
        // The current frame and the probe's curve decide the cursor, which the cursor test reads
        // back from the harness UI's list of cursor ids.
        SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), 7, curve);
    }

    bool idle = true;
    // Null until the cursor test hands over the curve whose free point should be recognised under
    // the mouse.
    KPolyline* curve = nullptr;
    std::vector<bool> consumed;
};

class BaseTool : public testing::Test {
protected:
    void SetUp() override {
        // The harness takes ownership of the probe; tool is only a pointer into it and lives no
        // longer than the harness.
        tool = harness.Install(5000, std::make_unique<KBaseProbeTool>(&harness.Document(), &harness.View()));
    }
    void TearDown() override { KFrame::SetViewState(kViewDesign); }

    // A piece with a square clean outline from (x, y), 100 mm a side.
    KPattern* AddPiece(double x, double y, bool visible = true, bool outline = true) {
        auto piece = std::make_unique<KPattern>();
        piece->SetVisible(visible ? 1 : 0);
        if (outline) {
            auto square = std::make_unique<KPolygon>();
            square->m_x = {x, x + 100, x + 100, x};
            square->m_y = {y, y, y + 100, y + 100};
            piece->SetCleanOutline(square.get());
            // owned is declared before the harness, so the square is destroyed after the harness
            // and the pieces in its layer.
            owned.push_back(std::move(square));
        }
        // The pointer is taken before the piece is moved into the layer, which holds it from then
        // on.
        KPattern* kept = piece.get();
        harness.Layer().AddPattern(std::move(piece));
        return kept;
    }

    std::vector<std::unique_ptr<KObject>> owned;  // outlives the harness
    KToolHarness harness;
    KBaseProbeTool* tool = nullptr;
};

}  // namespace

TEST_F(BaseTool, UsableOnlyWithAWindowAndACurrentFrame) {
    EXPECT_EQ(tool->IsUsable(), 1);
    // Without a window the tool refuses, whatever the frame.
    harness.Host().SetHasWindow(false);
    EXPECT_EQ(tool->IsUsable(), 0);
    harness.Host().SetHasWindow(true);
    KFrame* frame = harness.Layer().GetSelFrame();
    // A window alone is not enough; with no selected frame the tool refuses too.
    harness.Layer().SetSelFrame(nullptr);
    EXPECT_EQ(tool->IsUsable(), 0);
    harness.Layer().SetSelFrame(frame);
    // A probe built by the default constructor, with no document or view, is not usable even while
    // the harness is set up.
    EXPECT_EQ(KBaseProbeTool().IsUsable(), 0);
}

TEST_F(BaseTool, ClickSwitchesThePieceOnlyWhenItShould) {
    KPattern* current = AddPiece(0, 0);
    KPattern* below = AddPiece(50, 0);  // overlaps the current piece on 50..100
    KPattern* hidden = AddPiece(300, 0, false);
    AddPiece(500, 0, true, false);  // no clean outline
    harness.Layer().SetSelFrame(current);

    // Not the all-pieces view: never.
    for (KViewStateEnum state : {kViewDesign, kViewOnePiece}) {
        KFrame::SetViewState(state);
        harness.click(120, 50);
    }
    KFrame::SetViewState(kViewAllPieces);
    harness.click(75, 50);   // the current piece decides before the one below
    harness.click(350, 50);  // invisible
    harness.click(550, 50);  // no outline
    tool->idle = false;
    harness.click(120, 50);  // busy
    // Six clicks and six refusals: two in the other views, then the overlap, the hidden piece, the
    // piece without an outline and the busy tool. The current piece and the command list stay as
    // they were.
    EXPECT_EQ(tool->consumed, (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_EQ(harness.Layer().GetSelFrame(), current);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    (void)hidden;

    tool->idle = true;
    // Idle again, (120, 50) lies in the piece below but outside the current one (0..100), so the
    // click is taken and that piece becomes current with one CurrPatternChanged command.
    harness.click(120, 50);
    EXPECT_TRUE(tool->consumed.back());
    EXPECT_EQ(harness.Layer().GetSelFrame(), below);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{CurrPatternChanged});
}

TEST_F(BaseTool, CursorShowsWhatLiesUnderTheMouse) {
    // A curve through (0, 0), a free point at (50, 0) and (100, 0); a line
    // crosses the free point. Only the line is in the frame.
    KPoint head(0, 0);
    KPoint free(50, 0);
    KPoint tail(100, 0);
    KCurveFreePointSource freeRule(&free, &head, &tail);
    KPolyline curve;
    KCurveSource curveRule(&curve);
    curveRule.Add(&head, 0);
    curveRule.Add(&free, -1);
    curveRule.Add(&tail, 0);
    harness.AddLine(50, -50, 50, 50);

    // (50, 0) and (50, 30) both lie on the line in the frame, so with no curve set both give the
    // same cursor id.
    harness.move(50, 0);
    harness.move(50, 30);
    // (300, 300) is clear of everything and gives a different id.
    harness.move(300, 300);
    // Once the probe has the curve, the same spot (50, 0) over the free point gives an id unlike
    // the line's.
    tool->curve = &curve;
    harness.move(50, 0);
    EXPECT_EQ(harness.Ui().CursorIds(), (std::vector<unsigned>{4002, 4002, 4001, 4003}));
    harness.AddPoint(200, 200);
    harness.move(200, 200);
    // Over the new point at (200, 200), the last cursor read back is the same id as over the free
    // point.
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), 4003u);
    // The id overload sets that cursor directly and returns the id it set.
    EXPECT_EQ(KBaseTool::SetIconCursor(4010), 4010u);
    EXPECT_EQ(harness.Ui().CursorIds().back(), 4010u);
}

TEST_F(BaseTool, ValueEntryAndSnapshots) {
    // With both values null there is nothing to edit: 0 is returned and no request reaches the UI.
    EXPECT_EQ(tool->EditData(nullptr, nullptr), 0);
    EXPECT_TRUE(harness.Ui().EditRequests().empty());

    KData value("长度", kDataLength);
    // The first slot was passed as null, so the queued answer fills only the second one.
    harness.Ui().QueueEdit([](KData* first, KData* second) {
        EXPECT_EQ(first, nullptr);
        second->SetData("12");
        return 1;
    });
    EXPECT_EQ(tool->EditData(nullptr, &value), 1);
    ASSERT_EQ(harness.Ui().EditRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().EditRequests()[0].second, &value);
    EXPECT_EQ(value.GetData(), "12");

    tool->AutoUndoSave();
    EXPECT_EQ(harness.Undo().Snapshots(), 1);
    // A snapshot is taken only while the host has a window; without one the count stays at 1.
    harness.Host().SetHasWindow(false);
    tool->AutoUndoSave();
    EXPECT_EQ(harness.Undo().Snapshots(), 1);
}

TEST_F(BaseTool, RefreshRepaintsAtOnceOrAtTheNextErase) {
    // The window has shown the view at its scroll position once.
    harness.View().DelayEraseBkgnd(1);
    ASSERT_TRUE(harness.Paint());
    // Refresh(0) does not repaint: erase-all stays 0 and the host is only marked pending.
    tool->Refresh(0);
    EXPECT_EQ(harness.View().GetEraseAll(), 0);
    EXPECT_TRUE(harness.Host().Pending());
    harness.Paint();
    // Refresh(1) repaints into the view's cached image straight away.
    tool->Refresh(1);
    EXPECT_NE(harness.View().GetCachedImage(), nullptr);
    // Repainted at once, and the window is asked to show it.
    EXPECT_TRUE(harness.Host().Pending());
    // Without a window, Refresh asks the host for no further invalidation.
    harness.Host().SetHasWindow(false);
    const int invalidations = harness.Host().Invalidations();
    tool->Refresh(0);
    EXPECT_EQ(harness.Host().Invalidations(), invalidations);
}
