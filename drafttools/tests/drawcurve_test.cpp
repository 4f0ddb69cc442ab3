// The pen tool driven as a user would, in world millimetres: start points,
// lines with their offsets or a snapped length, curves with hidden free
// points, and the edits of a curve; plus the shared curve helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "core/view/kviewcore.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "drafttools/drafting/kdraftingtoolfactories.h"
#include "drafttools/drafting/ktooldrawcurve.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "rules/library/ksnamespace.h"

namespace {

// Modifier flag for harness clicks. These tests use it to place a point in a full frame, to start
// a drawing from an existing point, and to toggle a curve point's type.
constexpr unsigned kShift = KViewCore::kFlagShift;

// Pen-tool fixture. Its tests drive `harness` in world millimetres. They check results against the
// scene's named objects in `layer`, the snapshot counter `undo`, the answer queue `prompt` and the
// tool itself.
class DrawCurve : public DrawToolTest<KToolDrawCurve> {
protected:
    // Takes the highest polyline index as the newest curve. Returns nullptr when the data holds
    // none, so callers assert before using the result.
    KPolyline* LastCurve() {
        const int n = Data()->GetPolylineCount();
        return n ? Data()->GetAtPolyline(n - 1) : nullptr;
    }
    // The curve D, two points in space, C.
    KPolyline* DrawFourPointCurve() {
        // The first click lands on D and the fourth on C, as the space-click test confirms. The
        // two clicks between them fall in space and become the curve's hidden free points.
        harness.click(100, 260);
        harness.click(160, 320);
        harness.click(240, 320);
        harness.click(300, 260);
        // The right-click far from everything finishes the drawing and commits the curve.
        harness.rclick(500, 500);
        return LastCurve();
    }
    // What the independent python reader makes of the saved layer.
    std::string ReadBack(const std::string& name) {
        // Writes the layer's bytes into the test output directory and runs the python reader on
        // that file. The path is single-quoted so it passes as one argument. An empty result is
        // treated by the caller as python being unavailable.
        const std::filesystem::path block = TestOutputDir() / name;
        std::ofstream(block, std::ios::binary) << harness.LayerBytes();
        return RunScript(__FILE__, "../../pattern/tests/pattern_block_reader.py",
                         "'" + block.string() + "'");
    }

};

}  // namespace

// SnapDirection moves the end (x2,y2) onto one of eight directions from the anchor and returns a
// code for the direction. Each case gives the end, the expected snapped end and the code.
TEST(CurveHelpers, SnapDirectionFoldsIntoBandsAndCodes) {
    struct Case {
        double x2, y2;
        double x, y;
        int code;
    };
    // The diagonal case (5,4) has length sqrt(41) ≈ 6.40, so each snapped coordinate is 0.707 ×
    // 6.40 ≈ 4.527. It is cast through float because EXPECT_DOUBLE_EQ below needs the expected
    // value to carry the same single-precision rounding as the result.
    const double m = static_cast<float>(0.707 * std::sqrt(41.0));
    // Rows: near-horizontal ends give 2 (right) or 1 (left), and near-vertical ends give 8 (y
    // down) or 4 (y up). Diagonals give 128, 32, 64 and 16, and a zero-length end gives 1 with the
    // end left on the anchor.
    const Case cases[] = {
        {10, 3, 10, 0, 2},   {-10, 3, -10, 0, 1}, {-3, 10, 0, 10, 8}, {3, -10, 0, -10, 4},
        {5, 4, m, m, 128},   {-5, 4, -m, m, 32},  {5, -4, m, -m, 64}, {-5, -4, -m, -m, 16},
        {0, 0, 0, 0, 1},
    };
    // Every case uses the origin as anchor; x and y are outputs only.
    for (const Case& c : cases) {
        double x = 0;
        double y = 0;
        EXPECT_EQ(SnapDirection(x, y, 0, 0, c.x2, c.y2), c.code) << c.x2 << ", " << c.y2;
        EXPECT_DOUBLE_EQ(x, c.x) << c.x2 << ", " << c.y2;
        EXPECT_DOUBLE_EQ(y, c.y) << c.x2 << ", " << c.y2;
    }
    // The band edges at 30 and 60 degrees, from an anchor off the origin.
    const double degree = 3.14159265358979323846 / 180;
    // The horizontal band reaches 30° from the axis, the diagonal band covers 30°–60°, and the
    // vertical band lies beyond. So 29.9° still gives 2, 30.1° already gives 64, and 60.1° gives
    // 4. On the left side, 150.1° gives 1 and 149.9° gives 16.
    const struct {
        double angle;
        int code;
    } edges[] = {{29.9, 2}, {30.1, 64}, {59.9, 64}, {60.1, 4}, {150.1, 1}, {149.9, 16}};
    for (const auto& edge : edges) {
        double x = 0;
        double y = 0;
        // Each end lies 20 units from the anchor (5,7). The sine is subtracted, so 30.1° points up
        // and right, the same quadrant as (5,-4), and yields the same code 64.
        const double x2 = 5 + 20 * std::cos(edge.angle * degree);
        const double y2 = 7 - 20 * std::sin(edge.angle * degree);  // y grows downward
        EXPECT_EQ(SnapDirection(x, y, 5, 7, x2, y2), edge.code) << edge.angle;
    }
}

TEST_F(DrawCurve, FirstClickInAnEmptyFrameOrWithShiftPlacesAStartPoint) {
    // An empty design frame.
    KFrame* design = &harness.Frame();
    // A fresh frame with no objects is added to the layer and selected, so the first click finds
    // nothing to draw from.
    auto empty = std::make_unique<KFrame>();
    KFrame* blank = empty.get();
    harness.Layer().AddFrame(std::move(empty));
    harness.Layer().SetSelFrame(blank);
    // Count before the click; the new point must appear at exactly this index.
    const int points = Data()->GetPointCount();
    // In an empty frame a plain click in space creates a standalone point. It is selected, raises
    // one SelectionChanged, takes one snapshot, and leaves the tool with no drawing under way.
    harness.click(50, 500);
    ASSERT_EQ(Data()->GetPointCount(), points + 1);
    KPoint* start = Data()->GetAtPoint(points);
    EXPECT_EQ(start->GetSource()->GetSourceID(), 1002);
    // FindPoint returning 0 means the point went into the blank frame, as its first point.
    EXPECT_EQ(blank->FindPoint(start), 0);
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), start);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(tool->GetPointCount(), 0);

    // In the full frame only Shift (or Ctrl) over space does the same; a
    // plain click there starts nothing.
    harness.Layer().SetSelFrame(design);
    // Back in the design frame, the same plain click adds nothing.
    harness.click(50, 500);
    EXPECT_EQ(Data()->GetPointCount(), points + 1);
    // With the flag it adds a second standalone point and a second snapshot.
    harness.click(50, 500, kShift);
    EXPECT_EQ(Data()->GetPointCount(), points + 2);
    EXPECT_EQ(undo.Snapshots(), 2);
    // Shift over a point starts a drawing instead.
    harness.click(100, 100, kShift);
    EXPECT_EQ(tool->GetPointCount(), 2);
    EXPECT_EQ(Data()->GetPointCount(), points + 2);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawCurve, SpaceClicksBecomeHiddenFreePointsOfACurveThatUndoes) {
    // Bytes before drawing, compared after the undo at the end.
    const std::string before = harness.LayerBytes();
    const int points = Data()->GetPointCount();
    harness.click(100, 260);
    harness.move(130, 300);
    harness.click(160, 320);
    harness.move(200, 330);
    // Painting mid-drawing must succeed while the preview curve exists.
    ASSERT_TRUE(harness.Paint());  // the temporary curve of the preview
    harness.click(240, 320);
    harness.click(300, 260);
    // No snapshot is taken while drawing; the commit and its single snapshot come with the
    // right-click.
    EXPECT_EQ(undo.Snapshots(), 0);
    harness.rclick(500, 500);

    KPolyline* curve = LastCurve();
    // The result must be a new polyline, not the scene's existing curve.
    ASSERT_NE(curve, layer.curve);
    auto* rule = dynamic_cast<KCurveSource*>(curve->GetSource());
    ASSERT_NE(rule, nullptr);
    ASSERT_EQ(rule->GetPointSize(), 4);
    EXPECT_EQ(rule->GetAtPoint(0), layer.d);
    EXPECT_EQ(rule->GetAtPoint(3), layer.c);
    // Every point of a freshly drawn curve gets type -1.0. The shift-click test shows a toggled
    // point reading 1.0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rule->GetAtType(i), -1.0) << i;
    }
    // Both interior points are hidden, carry source ID 1003, and take D and C as their sources, so
    // they are tied to the curve's ends.
    for (int i : {1, 2}) {
        const KPoint* hidden = rule->GetAtPoint(i);
        ASSERT_EQ(hidden->GetSource()->GetSourceID(), 1003);
        EXPECT_EQ(hidden->GetVisible(), 0);
        EXPECT_EQ(hidden->GetSource()->GetAtSrc(0), layer.d);
        EXPECT_EQ(hidden->GetSource()->GetAtSrc(1), layer.c);
    }
    EXPECT_NEAR(rule->GetAtPoint(1)->x, 160, 1.5);
    EXPECT_NEAR(rule->GetAtPoint(2)->y, 320, 1.5);
    // Only the two hidden free points are new; D and C already existed.
    EXPECT_EQ(Data()->GetPointCount(), points + 2);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(tool->GetPointCount(), 0);
    harness.ExpectReloadIdentical();
    // An empty answer means the reader could not run, and the check is skipped rather than failed.
    const std::string read = ReadBack("vzdraft_drawcurve_curve.dat");
    if (read.empty()) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_EQ(read.find("error"), std::string::npos) << read;
    // The reader must report both the curve's rule ID and the free points' rule ID.
    EXPECT_NE(read.find("rule 1006 "), std::string::npos) << read;
    EXPECT_NE(read.find("rule 1003 "), std::string::npos) << read;
    harness.WritePng("vzdraft_drawcurve_curve.png");

    // One undo restores the layer byte for byte.
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), before);
}

TEST_F(DrawCurve, RightClicksTakeBackNewPointsThenALineAsksBothOffsets) {
    harness.click(100, 260);  // D
    harness.click(160, 320);
    harness.click(240, 330);
    const int curves = Data()->GetPolylineCount();
    // With three clicks, the right-click only takes back the last point placed in space. No curve
    // is made yet, and the tool reports 3.
    harness.rclick(500, 500);  // the new point at 240 is taken back
    EXPECT_EQ(tool->GetPointCount(), 3);
    EXPECT_EQ(Data()->GetPolylineCount(), curves);

    // Two points left: a line whose new end asks both offsets, filled in
    // from where it was clicked. Cancel leaves everything as it was.
    const std::string before = harness.LayerBytes();
    // The selection set here shows that a cancelled edit leaves the selection untouched.
    harness.Layer().SetSelObject(layer.a);
    harness.Ui().QueueEditCancel();
    // Two points remain, so this right-click makes a line. The end asks for two values (both
    // pointers non-null); the queued cancel answers, leaving no bytes changed, no snapshot and no
    // drawing.
    harness.rclick(500, 500);
    ASSERT_EQ(harness.Ui().EditRequests().size(), 1u);
    const auto request = harness.Ui().EditRequests()[0];
    ASSERT_TRUE(request.first && request.second);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.a);
    EXPECT_EQ(tool->GetPointCount(), 0);

    harness.click(100, 260);
    harness.click(160, 320);
    // The offsets start from the clicks: D (100,260) to (160,320) gives 60 across and 60 down. The
    // vertical value's sign follows the rule, so the callback keeps that sign when it writes ±40.
    // Returning 1 accepts the edit.
    harness.Ui().QueueEdit([](KData* width, KData* height) {
        EXPECT_EQ(width->GetDataName(), "横向长度");
        EXPECT_EQ(height->GetDataName(), "纵向长度");
        EXPECT_EQ(width->GetDataType(), kDataLength);
        EXPECT_NEAR(width->GetValue(), 60, 1.5);
        EXPECT_NEAR(std::abs(height->GetValue()), 60, 1.5);  // the rule's sign
        width->InitValue(50, 1);
        height->InitValue(height->GetValue() > 0 ? 40 : -40, 1);
        return 1;
    });
    harness.rclick(500, 500);
    // A single rule with ID 26 is expected. Its end is D plus the entered offsets: (100+50,
    // 260+40) = (150,300).
    ASSERT_EQ(Rules(26).size(), 1u);
    auto* end = KPoint::Cast(Rules(26)[0]->GetAtDest(0));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(Rules(26)[0]->GetAtSrc(0), layer.d);
    EXPECT_DOUBLE_EQ(end->x, 150);
    EXPECT_DOUBLE_EQ(end->y, 300);
    const KLine* line = Data()->GetAtLine(Data()->GetLineCount() - 1);
    auto* lineRule = dynamic_cast<KLineSource*>(line->GetSource());
    ASSERT_NE(lineRule, nullptr);
    EXPECT_EQ(lineRule->GetHeadPoint(), layer.d);
    EXPECT_EQ(lineRule->GetTailPoint(), end);
    // The new end becomes the selection, and the whole line costs one snapshot.
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), end);
    EXPECT_EQ(harness.Commands().Commands().back(), SelectionChanged);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), before);
}

TEST_F(DrawCurve, SnappedLinesEndOnALineOrAskTheirLength) {
    // A line A-D made by its line rule, between two held points.
    harness.click(100, 100);
    harness.click(100, 260);
    harness.rclick(500, 500);
    ASSERT_EQ(Rules(1005).size(), 1u);
    KLine* ad = Data()->GetAtLine(Data()->GetLineCount() - 1);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 0u);

    // From a point E to the right, snapped: the end lies on A-D level with
    // E, by the directed intersection, without a question.
    KPoint* e = harness.AddPoint(300, 180);
    harness.click(300, 180);
    harness.move(100, 200);
    // This key turns snapping on, as IsSnap then confirms.
    harness.key(16);
    EXPECT_TRUE(tool->IsSnap());
    ASSERT_TRUE(harness.Paint());
    harness.WritePng("vzdraft_drawcurve_snap.png");
    // From E toward (100,200), the horizontal snap keeps E's height. The end is therefore the
    // crossing with A-D at (100,180), built as rule 23 from E, A and D.
    harness.click(100, 200);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 0u);
    ASSERT_EQ(Rules(23).size(), 1u);
    KSource* crossing = Rules(23)[0];
    EXPECT_EQ(crossing->GetAtSrc(0), e);
    EXPECT_EQ(crossing->GetAtSrc(1), layer.a);
    EXPECT_EQ(crossing->GetAtSrc(2), layer.d);
    auto* q = KPoint::Cast(crossing->GetAtDest(0));
    EXPECT_NEAR(q->x, 100, 1e-9);
    EXPECT_NEAR(q->y, 180, 1e-9);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), q);
    // One snapshot for the A-D line and one for this end.
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
    (void)ad;

    // Snapping stays on for the next drawing (only a right-click finish
    // clears it). Into space straight down: one length, the vertical offset.
    harness.click(300, 180);
    EXPECT_TRUE(tool->IsSnap());
    // The end at (303,300) snaps straight down from E at a distance of about 120, so only the
    // vertical length is asked and the second value is null. Entering 100 puts the end at
    // (300,180+100) = (300,280).
    harness.Ui().QueueEdit([](KData* length, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(length->GetDataName(), "纵向长度");
        EXPECT_NEAR(std::abs(length->GetValue()), 120, 1.5);
        length->InitValue(length->GetValue() > 0 ? 100 : -100, 1);
        return 1;
    });
    harness.click(303, 300);
    ASSERT_EQ(Rules(20).size(), 1u);
    auto* down = KPoint::Cast(Rules(20)[0]->GetAtDest(0));
    EXPECT_DOUBLE_EQ(down->x, 300);
    EXPECT_DOUBLE_EQ(down->y, 280);
    // Diagonally: "长度".
    harness.click(300, 180);
    harness.Ui().QueueEdit([](KData* length, KData*) {
        EXPECT_EQ(length->GetDataName(), "长度");
        length->InitValue(length->GetValue() > 0 ? 50 : -50, 1);
        return 1;
    });
    harness.click(340, 220);
    EXPECT_EQ(Rules(21).size(), 1u);
    // The snapshot count reaches four with the vertical and diagonal ends.
    EXPECT_EQ(undo.Snapshots(), 4);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawCurve, DragsFromACurveSelectOrPlaceASlidingPoint) {
    // A place on the curve A-M-B away from its points.
    const KPolyline* curve = layer.curve;
    // Walks the curve's samples to the first with x at least 150, or stops at the last sample.
    // This gives a spot on the curve away from its points.
    size_t k = 0;
    while (k + 1 < curve->m_x.size() && curve->m_x[k] < 150) {
        ++k;
    }
    const double x = curve->m_x[k];
    const double y = curve->m_y[k];
    // A 3-unit drag only selects the curve for editing, in mode 0, and creates no sliding point
    // (rule 1004).
    harness.Driver().press(x, y);
    harness.Driver().move(x + 3, y);
    harness.Driver().release(x + 3, y);
    EXPECT_EQ(tool->GetEditCurve(), layer.curve);
    EXPECT_EQ(tool->GetEditMode(), 0);
    EXPECT_TRUE(Rules(1004).empty());
    harness.WritePng("vzdraft_drawcurve_edit.png");

    harness.rclick(500, 500);  // away from its free points: released
    EXPECT_EQ(tool->GetEditCurve(), nullptr);
    // A 20-unit drag from the same spot creates a sliding point (rule 1004) on the curve. It is
    // placed near the press, not the release. The document is marked modified but no snapshot is
    // taken, and the curve is not left in editing.
    harness.Driver().press(x, y);
    harness.Driver().move(x + 20, y + 20);
    harness.Driver().release(x + 20, y + 20);
    ASSERT_EQ(Rules(1004).size(), 1u);
    EXPECT_EQ(Rules(1004)[0]->GetAtSrc(0), layer.curve);
    EXPECT_EQ(tool->GetEditCurve(), nullptr);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);
    auto* slip = KPoint::Cast(Rules(1004)[0]->GetAtDest(0));
    EXPECT_NEAR(KMath::Distance(slip->x, slip->y, x, y), 0, 1.5);
    harness.ExpectReloadIdentical();

    // Edited again (a click on the curve away from the sliding point, which
    // would start a drawing), the sliding point is found and dragged along.
    harness.Driver().press(curve->m_x[k + 2], curve->m_y[k + 2]);
    harness.Driver().release(curve->m_x[k + 2], curve->m_y[k + 2]);
    ASSERT_EQ(tool->GetEditCurve(), layer.curve);
    EXPECT_EQ(FindSlipPointAt(Data(), layer.curve, harness.View().GetKDC(), slip->x, slip->y),
              slip);
    // The modified flag and command log are cleared so that only the drag's own effects are
    // checked.
    harness.Document().SetModifiedFlag(0);
    harness.Commands().Clear();
    // Pressing on the sliding point selects mode 4. Dragging to (250,60) moves it along the curve,
    // more than 50 units right of where it was made.
    harness.Driver().press(slip->x, slip->y);
    EXPECT_EQ(tool->GetEditMode(), 4);
    harness.Driver().move(250, 60);
    harness.Driver().release(250, 60);
    EXPECT_GT(slip->x, x + 50);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({SelectionChanged, ObjectsDragged}));
    harness.ExpectReloadIdentical();
}

TEST_F(DrawCurve, FreePointDragsFollowLinkedCopiesAndDeletionsTakeSnapshots) {
    KPolyline* curve = DrawFourPointCurve();
    ASSERT_NE(curve, nullptr);
    auto* rule = static_cast<KCurveSource*>(curve->GetSource());
    KPoint* free1 = rule->GetAtPoint(1);
    KPoint* free2 = rule->GetAtPoint(2);
    // A linked copy of the curve is added to the frame. The checks below show that its free points
    // mirror the original's moves and deletions.
    KNewCurve made = CreateLinkCopyCurve(&harness.Frame(), curve);
    KPolyline* copy = made.AddTo(&harness.Frame());
    auto* copyRule = static_cast<KCurveSource*>(copy->GetSource());
    KDocument::CreateAll(nullptr);
    // Baseline snapshot count; each deletion below adds one, but drags add none.
    const int snapshots = undo.Snapshots();

    // Into editing with a plain click on a segment end's neighbourhood.
    const size_t mid = curve->m_x.size() / 2;
    // The middle sample is a point on the curve away from its free points, so a plain click enters
    // editing.
    harness.click(curve->m_x[mid], curve->m_y[mid]);
    ASSERT_EQ(tool->GetEditCurve(), curve);
    harness.Document().SetModifiedFlag(0);
    // Pressing on a free point selects mode 3. The drag moves it 25 down, from y 320 to about 345,
    // and the copy's matching point moves to the same coordinates.
    harness.Driver().press(free1->x, free1->y);
    EXPECT_EQ(tool->GetEditMode(), 3);
    harness.Driver().move(free1->x, free1->y + 25);
    harness.Driver().release(free1->x, free1->y);
    EXPECT_NEAR(free1->y, 345, 1.5);
    EXPECT_NEAR(copyRule->GetAtPoint(1)->x, free1->x, 1e-6);
    EXPECT_NEAR(copyRule->GetAtPoint(1)->y, free1->y, 1e-6);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), snapshots);
    harness.ExpectReloadIdentical();

    // Marked with the right button, deleted by a click: one snapshot, and
    // the copy loses its free point too.
    harness.rclick(free2->x, free2->y);
    EXPECT_EQ(tool->GetEditMode(), 7);
    EXPECT_EQ(tool->GetMarkedPoint(), free2);
    ASSERT_TRUE(harness.Paint());
    harness.WritePng("vzdraft_drawcurve_marked.png");
    // The next left click, wherever it lands, deletes the marked point from both the curve and its
    // copy (four points to three). It takes one snapshot and keeps the curve in editing in mode 0.
    harness.click(10, 500);
    EXPECT_EQ(rule->GetPointSize(), 3);
    EXPECT_EQ(copyRule->GetPointSize(), 3);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_EQ(tool->GetEditCurve(), curve);
    EXPECT_EQ(tool->GetEditMode(), 0);
    harness.ExpectReloadIdentical();

    // Delete on a marked point: a snapshot, 8 then 18.
    harness.rclick(free1->x, free1->y);
    harness.Commands().Clear();
    // Delete with a marked point removes it without asking: three points to two, one more
    // snapshot, then ObjectDeleted and SelectionChanged.
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(rule->GetPointSize(), 2);
    EXPECT_EQ(undo.Snapshots(), snapshots + 2);
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({ObjectDeleted, SelectionChanged}));

    // Delete of the curve asks; No does nothing, Yes deletes it.
    const std::string kept = harness.LayerBytes();
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0], "是否删除选择曲线?");
    EXPECT_EQ(harness.LayerBytes(), kept);
    EXPECT_EQ(undo.Snapshots(), snapshots + 2);
    EXPECT_EQ(tool->GetEditCurve(), curve);
    // Answering Yes removes the curve, releases editing, takes a snapshot and sends ObjectDeleted
    // then SelectionChanged.
    prompt.QueueAnswer(true);
    harness.Commands().Clear();
    tool->Delete();
    EXPECT_EQ(Data()->FindPolyline(curve), -1);
    EXPECT_EQ(undo.Snapshots(), snapshots + 3);
    EXPECT_EQ(tool->GetEditCurve(), nullptr);
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({ObjectDeleted, SelectionChanged}));
    harness.ExpectReloadIdentical();
    // Undo brings back exactly the layer as it was before the whole-curve delete.
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), kept);
}

TEST_F(DrawCurve, ShiftClickOnACurvePointTogglesItsType) {
    // Pressing and releasing on a sample of the scene curve enters editing, which the shift-click
    // below needs.
    harness.Driver().press(layer.curve->m_x[3], layer.curve->m_y[3]);
    harness.Driver().release(layer.curve->m_x[3], layer.curve->m_y[3]);
    ASSERT_EQ(tool->GetEditCurve(), layer.curve);
    auto* rule = static_cast<KCurveSource*>(layer.curve->GetSource());
    harness.Document().SetModifiedFlag(0);
    // In editing, a shift-click on M sets the type of the rule's point 1 to 1.0 and marks the
    // document modified.
    harness.click(200, 40, kShift);  // M, a spline point
    EXPECT_EQ(rule->GetAtType(1), 1.0);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
}

TEST(DrawCurveFactory, TheDraftingListMakesThePen) {
    // The drafting factory list is searched by class name. The maker must be present and must
    // build a KToolDrawCurve for a document and view.
    const KToolFactory::Make make = KToolFactories::Find("KToolDrawCurve");
    ASSERT_NE(make, nullptr);
    KToolHarness harness;
    std::unique_ptr<KTool> made = make(&harness.Document(), &harness.View());
    EXPECT_NE(dynamic_cast<KToolDrawCurve*>(made.get()), nullptr);
}
