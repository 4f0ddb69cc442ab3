/*
 * Drives the cut tool through a tool harness with clicks, moves, right clicks and shift key
 * events, then checks the groups on the bed, the selection, the prompts, the snapshots and the
 * drawn feedback. A cut takes three clicks: one selects the group, a second on the selected group
 * starts the line, and a third at the line's end asks for a hem. That request goes through a
 * queued KHemPresenter prompt before the group is split. Box adds rectangular pieces given in
 * millimetres and stored in thousandths.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "marker/model/arrange/kmarrange.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolhandmark.h"
#include "marker/tools/ktoolmcut.h"

namespace {

class KMCutToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        hand = h.Install(KToolHandMark::kId, std::make_unique<KToolHandMark>(h.View()));
        tool = h.Install(KToolMCut::kId, std::make_unique<KToolMCut>(h.View()));
        // After a finished cut, the hand tool becomes current, as the free cut test expects; a
        // cancelled or missed cut keeps the cut tool.
        h.View().GetToolCommands().Link(KToolMCut::kId, KToolHandMark::kId);
        // Millimetres by default; the axis cut test switches to centimetres for one case.
        Unit(0);
    }
    // The display unit: 0 millimetre, 1 centimetre.
    void Unit(int index) {
        KLenUnitTable* units = h.Maker().GetLenUnitTable();
        units->SetCurrLenUnit(units->GetAt(index));
    }
    // A group of one rectangular piece (mm), cut and clean outline alike.
    KMArrange* Box(double l, double t, double r, double b) {
        auto piece = std::make_unique<KMMarkEnding>();
        // Millimetre sizes become thousandths, so 100 mm is stored as 100000.
        piece->GetOuterOutline() =
            kmsample::Rect(static_cast<int32_t>(l * 1000), static_cast<int32_t>(t * 1000),
                           static_cast<int32_t>(r * 1000), static_cast<int32_t>(b * 1000), true);
        // The clean and outer outlines start equal; a cut later leaves the outer one reaching past
        // the line by the allowance.
        piece->GetCleanOutline() = piece->GetOuterOutline();
        auto group = std::make_unique<KMArrange>();
        group->Add(std::move(piece));
        group->_InitRect();
        // The pointer is kept before the move hands the group to the bed, which owns it from then
        // on.
        KMArrange* raw = group.get();
        h.Bed().AddArrange(std::move(group));
        return raw;
    }
    // Selects the group under the first point unless it is the selection
    // already, then draws the line (not yet cut).
    void DrawLine(double gx, double gy, double sx, double sy, double ex, double ey) {
        // A click on a group that is already the only selection starts a line, so clicking it
        // again here would start the line at gx, gy rather than at sx, sy.
        const KMArrange* hit = h.Bed().FindMArrange(h.View().GetKDC(), static_cast<int32_t>(gx * 1000),
                                                    static_cast<int32_t>(gy * 1000));
        if (h.Maker().GetSelectCount() != 1 || h.Maker().GetSelectAt(0) != hit) h.click(gx, gy);
        // Starts the line at sx, sy and moves its end to ex, ey; the caller's later click at the
        // end makes the cut.
        h.click(sx, sy);
        h.move(ex, ey);
    }
    void Shift(bool down) {
        if (down) {
            h.View().OnKeyDown(KMAxisLine::kKeyShift, 1, 0);
        } else {
            h.View().OnKeyUp(KMAxisLine::kKeyShift, 1, 0);
        }
    }
    // The pixels the tool's feedback changed over the cached marker.
    std::vector<KDevicePoint> Feedback() {
        // Paint refreshes both the cached marker image and the shown one, so any pixel that
        // differs between them belongs to the tool's feedback. Both images are read at the shown
        // image's size.
        EXPECT_TRUE(h.Paint());
        const QImage& cached = h.View().GetCachedImage()->GetImage();
        const QImage& shown = h.View().GetShownImage().GetImage();
        std::vector<KDevicePoint> changed;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != cached.pixel(x, y)) changed.push_back({x, y});
            }
        }
        return changed;
    }
    static double CleanWidth(const KMArrange& g) {
        KMOutline clean = g.GetAt(0)->GetCleanOutline();
        clean._InitRect();
        // _InitRect on a copy recomputes the clean outline's bounds without touching the piece.
        // The bounds are in thousandths, so 40000 becomes 40 mm.
        return (clean.m_right - clean.m_left) * 0.001;
    }
    static double CleanHeight(const KMArrange& g) {
        KMOutline clean = g.GetAt(0)->GetCleanOutline();
        clean._InitRect();
        return (clean.m_bottom - clean.m_top) * 0.001;
    }
    size_t Groups() { return h.Bed().GetArrange().size(); }

    KMToolHarness h{"vzlay-cut-tool"};
    KToolHandMark* hand = nullptr;
    KToolMCut* tool = nullptr;
};

}  // namespace

TEST_F(KMCutToolTest, ShiftLocksTheFeedbackToTheLongerAxis) {
    Box(100, 100, 300, 250);
    // Selects the box and paints so the cached image holds the marker, then starts the line at
    // (120, 110).
    h.click(150, 150);
    h.Paint();
    h.click(120, 110);
    const KDevicePoint s = h.ToDevice(120, 110);
    struct Case {
        const char* what;
        bool shift;
        double ex, ey;
        int axis;  // 0 free, 1 horizontal, 2 vertical
    };
    const Case cases[] = {
        {"across", true, 200, 130, 1},
        {"down", true, 140, 200, 2},
        {"released", false, 200, 130, 0},
    };
    for (const Case& c : cases) {
        Shift(c.shift);
        h.move(c.ex, c.ey);
        const std::vector<KDevicePoint> pixels = Feedback();
        // At least 50 changed pixels show that the feedback was drawn at all.
        ASSERT_GT(pixels.size(), 50u) << c.what;
        int onRow = 0, onColumn = 0;
        for (const KDevicePoint& p : pixels) {
            onRow += p.y == s.y;
            onColumn += p.x == s.x;
        }
        const int n = static_cast<int>(pixels.size());
        // With shift held, the longer axis wins. 80 across against 20 down keeps every pixel on
        // the start row, and 20 across against 90 down keeps every pixel on the start column.
        // Without shift neither holds.
        EXPECT_EQ(onRow == n, c.axis == 1) << c.what;
        EXPECT_EQ(onColumn == n, c.axis == 2) << c.what;
    }
    Shift(true);
    h.WritePng("marker_cut_feedback.png");
    // Only drawing happened, so no snapshot was taken.
    EXPECT_EQ(h.Snapshots(), 0);
}

TEST_F(KMCutToolTest, AxisCutAsksForThePlaceFromTheLeftOrTopEdge) {
    struct Case {
        const char* what;
        int unit;
        double sx, sy, ex, ey;
        double preset, typed;
        bool vertical;
        double firstHalf;  // clean size of the half before the cut, mm
    };
    // The box is 100 mm across and 50 mm down. In the vertical case the line starts at x 140,
    // which is 40 mm = 4 cm from the left edge, and 4.5 cm is typed. In the horizontal case it
    // starts at y 120, 20 mm below the top, and 30 mm is typed.
    const Case cases[] = {
        {"vertical in cm", 1, 140, 90, 141, 170, 4, 4.5, true, 45},
        {"horizontal in mm", 0, 90, 120, 230, 125, 20, 30, false, 30},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty marker, so the group count of 2 refers to this box alone.
        h.Maker().ClearMark();
        Unit(c.unit);
        KMArrange* g = Box(100, 100, 200, 150);
        h.View().GetToolCommands().SetCurrTool(KToolMCut::kId);
        double allowance = 0;
        // Queued before the cut. Flag 1 marks an axis-locked cut, the position comes preset in the
        // current unit, and the typed value replaces it.
        h.Ui().PushPrompt<KHemPresenter>([&](KHemPresenter& hem) {
            EXPECT_EQ(hem.m_nFlag, 1) << c.what;
            EXPECT_NEAR(hem.m_dPosition, c.preset, 1e-9) << c.what;
            allowance = hem.m_dAllowance;
            hem.m_dPosition = c.typed;
            return true;
        });
        Shift(true);
        DrawLine(150, 125, c.sx, c.sy, c.ex, c.ey);
        h.click(c.ex, c.ey);
        Shift(false);
        // The allowance is 10 mm shown in the current unit: 1 cm or 10 mm.
        EXPECT_DOUBLE_EQ(allowance, c.unit == 1 ? 1 : 10) << c.what;
        ASSERT_EQ(Groups(), 2u) << c.what;
        const KMArrange& second = *h.Bed().GetArrange()[1];
        const auto size = [&c](const KMArrange& half) {
            return c.vertical ? CleanWidth(half) : CleanHeight(half);
        };
        const double whole = c.vertical ? 100 : 50;
        // Which group keeps which half is not fixed, so the smaller half is compared: 45 against
        // 55 gives 45, and 30 against 20 gives 20. The halves must add up to the whole.
        EXPECT_NEAR(std::min(size(*g), size(second)), std::min(c.firstHalf, whole - c.firstHalf), 1e-3)
            << c.what;
        EXPECT_NEAR(size(*g) + size(second), whole, 1e-3) << c.what;
    }
}

TEST_F(KMCutToolTest, FreeCutMakesASplitGroupAndReturnsToTheLinkedTool) {
    KMArrange* g = Box(100, 100, 200, 150);
    const KMOutline piece = g->GetAt(0)->GetCleanOutline();
    double allowance = 0;
    // A free cut prompts with flag 0 and is accepted unchanged.
    h.Ui().PushPrompt<KHemPresenter>([&](KHemPresenter& hem) {
        EXPECT_EQ(hem.m_nFlag, 0);
        allowance = hem.m_dAllowance;
        return true;
    });
    DrawLine(150, 125, 140, 80, 140, 170);
    h.click(140, 170);
    EXPECT_DOUBLE_EQ(allowance, 10);
    ASSERT_EQ(Groups(), 2u);
    EXPECT_EQ(h.Bed().GetArrange()[0].get(), g);
    const KMArrange& right = *h.Bed().GetArrange()[1];
    // The line at x 140 splits the 100 mm box into clean halves of 40 and 60 mm. The outer
    // outlines reach 10 mm past the line: to 150000 on the left half and from 130000 on the right.
    EXPECT_NEAR(CleanWidth(*g), 40, 1e-3);
    EXPECT_NEAR(CleanWidth(right), 60, 1e-3);
    EXPECT_EQ(g->GetAt(0)->GetOuterOutline().m_right, 150000);
    EXPECT_EQ(right.GetAt(0)->GetOuterOutline().m_left, 130000);
    // Both halves carry the same nonzero split id.
    EXPECT_NE(g->GetUUID(), 0.0);
    EXPECT_EQ(g->GetUUID(), right.GetUUID());
    // One snapshot and one modification for the cut; the selection is then cleared and the line
    // dropped.
    EXPECT_EQ(h.Snapshots(), 1);
    EXPECT_EQ(h.Modified(), 1);
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    EXPECT_EQ(h.View().GetToolCommands().GetCurrTool(), hand);
    EXPECT_FALSE(tool->GetLine().HasLine());
    h.ExpectReloadIdentical();

    // The halves' clean outlines make up the piece, each covered by its
    // outer outline (checked by shapely).
    const std::filesystem::path file = TestOutputDir() / "marker_cut_tool_cases.txt";
    {
        // The scope closes the stream, so the file is complete before the Python check reads it.
        std::ofstream out(file);
        kmsample::WriteCutCase(out, piece, g->GetAt(0)->GetCleanOutline(),
                               right.GetAt(0)->GetCleanOutline(), g->GetAt(0)->GetOuterOutline(),
                               right.GetAt(0)->GetOuterOutline());
    }
    const std::string verdict = kmsample::RunPython(VZ_LAY_CUT_CHECK, "'" + file.string() + "'");
    // rfind from position 0 matches only at the start, so the verdict must begin with OK 1;
    // otherwise the whole output is printed.
    EXPECT_EQ(verdict.rfind("OK 1", 0), 0u) << verdict;

    // A half cut again keeps the split id.
    h.View().GetToolCommands().SetCurrTool(KToolMCut::kId);
    h.Ui().PushPrompt<KHemPresenter>([](KHemPresenter&) { return true; });
    // Cuts the right half (140..200 mm) at x 180. The new piece also takes the shared id, leaving
    // three groups with one id.
    DrawLine(190, 125, 180, 80, 180, 170);
    h.click(180, 170);
    ASSERT_EQ(Groups(), 3u);
    for (const auto& part : h.Bed().GetArrange()) EXPECT_EQ(part->GetUUID(), g->GetUUID());
    EXPECT_EQ(h.Snapshots(), 2);
}

TEST_F(KMCutToolTest, CancelOrAMissingLineLeavesTheGroup) {
    KMArrange* g = Box(100, 100, 200, 150);
    struct Case {
        const char* what;
        bool ok;
        double sx, sy, ex, ey;
    };
    const Case cases[] = {
        {"cancelled", false, 140, 80, 140, 170},
        {"beside the piece", true, 300, 80, 300, 170},
    };
    for (const Case& c : cases) {
        // The first case cancels the prompt; the second accepts it, but its line at x 300 misses
        // the box, which ends at 200.
        h.Ui().PushPrompt<KHemPresenter>([&c](KHemPresenter&) { return c.ok; });
        DrawLine(150, 125, c.sx, c.sy, c.ex, c.ey);
        EXPECT_EQ(tool->IsIdeal(), 0) << c.what;
        h.click(c.ex, c.ey);
        EXPECT_EQ(Groups(), 1u) << c.what;
        EXPECT_FALSE(tool->GetLine().HasLine()) << c.what;
        EXPECT_EQ(h.Maker().GetSelectAt(0), g) << c.what;
    }
    // No prompt is left queued, so the prompt was shown in both cases. Nothing was saved or
    // changed, and the cut tool stays current.
    EXPECT_EQ(h.Ui().PendingPrompts(), 0);
    EXPECT_EQ(h.Snapshots(), 0);
    EXPECT_EQ(h.Modified(), 0);
    EXPECT_EQ(h.View().GetToolCommands().GetCurrTool(), tool);
}

TEST_F(KMCutToolTest, ClicksSelectAndRightClicksUndo) {
    KMArrange* a = Box(100, 100, 200, 150);
    KMArrange* b = Box(300, 100, 400, 150);
    // With nothing selected, IsIdeal gives 1; once a group is selected it gives 0.
    EXPECT_EQ(tool->IsIdeal(), 1);
    // Nothing selected: a click beside every group starts nothing.
    h.click(250, 300);
    EXPECT_FALSE(tool->GetLine().HasLine());
    h.click(150, 125);
    ASSERT_EQ(h.Maker().GetSelectCount(), 1);
    EXPECT_EQ(tool->IsIdeal(), 0);
    // Another group while one is selected: it is selected, no line.
    h.click(350, 125);
    ASSERT_EQ(h.Maker().GetSelectCount(), 1);
    EXPECT_EQ(h.Maker().GetSelectAt(0), b);
    EXPECT_FALSE(tool->GetLine().HasLine());
    // The selected group again starts the line; right clicks drop it, then
    // the selection.
    h.click(350, 125);
    EXPECT_TRUE(tool->GetLine().HasLine());
    // The first right click drops only the line, and the second drops the selection.
    h.rclick(350, 125);
    EXPECT_FALSE(tool->GetLine().HasLine());
    EXPECT_EQ(h.Maker().GetSelectCount(), 1);
    h.rclick(350, 125);
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    // Nothing happens while a group is dragged.
    h.Maker().SetDraging(std::make_unique<KMArrange>());
    h.click(150, 125);
    EXPECT_EQ(h.Maker().GetSelectCount(), 0);
    h.Maker().SetDraging(nullptr);
    h.move(150, 125);
    EXPECT_EQ(h.Ui().Cursors().back(), KToolMCut::kCursorCut);
    EXPECT_NE(a, b);
}
