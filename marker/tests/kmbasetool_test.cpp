/*
 * Tests for the base marker tool and for the rulers, all driven through a KMToolHarness that
 * installs tools on a view and records invalidations, modifications, commands, cursors and dialog
 * prompts. The first fixture installs a ProbeTool, which adds nothing to KMBaseTool, and places
 * 100 by 50 mm groups whose coordinates are kept in thousandths of a millimetre, so (300, 100) mm
 * gives a left edge of 300000. Key commands are judged by what they change on the selection and by
 * the bookkeeping a handled key leaves behind. The ruler fixture clicks a ruler strip at a bed
 * position, answers the auxiliary-line dialog queued before the click, then reads the bed's split
 * grid back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/testing/kmidleplayer.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/kmbasetool.h"
#include "marker/tools/ktoolmsplitx.h"

namespace {

// Adds nothing, so the tests see only what KMBaseTool itself does.
class ProbeTool : public KMBaseTool {
public:
    using KMBaseTool::KMBaseTool;
};

class KMBaseToolTest : public ::testing::Test {
protected:
    // The harness owns the installed tool, so the raw pointer is valid only for the fixture's
    // lifetime.
    void SetUp() override { tool = h.Install(1, std::make_unique<ProbeTool>(h.View())); }
    // A 100 by 50 mm group at (x, y) mm on the bed, selected when asked.
    KMArrange* Place(int32_t x, int32_t y, bool select) {
        auto group = std::make_unique<KMArrange>();
        // Positions and sizes are given in thousandths: x = 100 mm becomes 100000.
        group->Add(kmsample::Piece("片", x * 1000, y * 1000, 100000, 50000));
        // The rectangle is computed before the group goes on the bed so that Left reads the placed
        // piece's bounds.
        group->_InitRect();
        KMArrange* raw = group.get();
        h.Bed().AddArrange(std::move(group));
        // The selection uses the pointer taken before ownership moved to the bed.
        if (select) h.Maker().AddSelect(raw);
        return raw;
    }
    // Reads only the left edge of the group's bounding rectangle, in thousandths.
    static int32_t Left(const KMArrange& g) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        g._Rect(l, t, r, b);
        return l;
    }

    KMToolHarness h{"vzlay-basetool"};
    ProbeTool* tool = nullptr;
};

}  // namespace

TEST_F(KMBaseToolTest, KeyCommands) {
    struct Case {
        unsigned key;
        int32_t value;
        bool select;
        bool handled;
    };
    // Each row is key, amount, whether a group is selected, and whether the key counts as handled:
    // with no selection no key acts, key 65 is ignored even when selected, and key 123 with a zero
    // amount still counts as handled.
    const Case cases[] = {
        {37, 1000, false, false}, {112, 0, false, false}, {120, 0, false, false},
        {123, 5000, false, false}, {65, 0, true, false},  {123, 0, true, true},
        {38, 500, true, true},     {116, 0, true, true},  {122, 0, true, true},
    };
    for (const Case& c : cases) {
        // Clearing the selection keeps groups from earlier rows out of reach; those groups stay on
        // the bed.
        h.Maker().RemoveSelectAll();
        Place(100, 100, c.select);
        // Counters are read just before the command so each row's effect is measured as a
        // difference.
        const int invalidations = h.Host().Invalidations();
        const int modified = h.Modified();
        const size_t commands = h.Commands().size();
        // Command returns 1 whether or not the key acted, so handling is judged only by its side
        // effects.
        EXPECT_EQ(tool->Command(256, c.key, c.value), 1);
        EXPECT_EQ(h.Host().Invalidations() > invalidations, c.handled) << c.key;
        EXPECT_EQ(h.Modified() - modified, c.handled ? 1 : 0) << c.key;
        EXPECT_EQ(h.Commands().size() - commands, c.handled ? 1u : 0u) << c.key;
        if (c.handled) {
            // A handled key records command 23 and asks the view to erase everything.
            EXPECT_EQ(h.Commands().back(), 23u);
            EXPECT_EQ(h.View().GetEraseAll(), 1);
        }
    }
    // No key in the table takes a snapshot.
    EXPECT_EQ(h.Snapshots(), 0);
    // Only the key-down message counts.
    h.Maker().RemoveSelectAll();
    KMArrange* g = Place(300, 100, true);
    EXPECT_EQ(tool->Command(257, 37, 1000), 1);
    EXPECT_EQ(Left(*g), 300000);
}

TEST_F(KMBaseToolTest, MovesTurnsAndFlipsTheSelection) {
    // Key 37 subtracts its amount from x and key 39 adds it: 300000 - 1000 = 299000, then + 2500 =
    // 301500.
    KMArrange* g = Place(300, 200, true);
    tool->Command(256, 37, 1000);
    EXPECT_EQ(Left(*g), 299000);
    tool->Command(256, 39, 2500);
    EXPECT_EQ(Left(*g), 301500);
    // Key 123 turns by its amount in thousandths of a degree: 12500 gives 12.5 degrees.
    tool->Command(256, 123, 12500);
    EXPECT_NEAR(g->GetRotateA(), KMath::Radian(12.5), 1e-9);
    tool->Command(256, 123, -12500);
    // Compared modulo 2π, so a result of a whole turn passes as well as zero.
    EXPECT_NEAR(std::fmod(g->GetRotateA(), 2 * M_PI), 0, 1e-9);
    const bool left = g->GetPATLeft();
    const bool reversed = g->GetPATRev();
    tool->Command(256, 120, 0);  // F9: left-right state
    EXPECT_NE(g->GetPATLeft(), left);
    EXPECT_EQ(g->GetPATRev(), reversed);
    tool->Command(256, 121, 0);  // F10: up-down state
    EXPECT_EQ(g->GetPATLeft(), left);
    EXPECT_NE(g->GetPATRev(), reversed);
    // The most negative amount moves the other way without overflowing.
    const int32_t before = Left(*g);
    // Negating INT32_MIN would overflow, so the test only asks that the left edge grow.
    tool->Command(256, 37, std::numeric_limits<int32_t>::min());
    EXPECT_GT(Left(*g), before);
}

TEST_F(KMBaseToolTest, UnusableDuringARun) {
    {
        // The player lives only inside this block; while it exists the tool reports itself
        // unusable, and once it is destroyed usability returns.
        KMIdlePlayer run(h.Maker());
        EXPECT_EQ(tool->IsUsable(), 0);
    }
    EXPECT_EQ(tool->IsUsable(), 1);
}

TEST_F(KMBaseToolTest, IconCursorSetOncePerId) {
    // SetIconCursor returns the id set before, 0 at first; setting the same id again returns it
    // without reaching the UI.
    EXPECT_EQ(tool->SetIconCursor(10011), 0u);
    EXPECT_EQ(tool->SetIconCursor(10011), 10011u);
    EXPECT_EQ(tool->SetIconCursor(6001), 10011u);
    // Once the view forgets its cursor, 6001 is sent to the UI again, giving the third entry.
    h.View().ForgetCursor();
    tool->SetIconCursor(6001);
    EXPECT_EQ(h.Ui().Cursors(), (std::vector<unsigned>{10011, 6001, 6001}));
}

namespace {

// The rulers driven at their strips: the X ruler at the top, the Y ruler at
// the left, by the bed position along the ruler.
class KMRulerTest : public ::testing::Test {
protected:
    void ClickRuler(bool xAxis, double along, bool right = false) {
        // The bed position is converted to device coordinates, then the other coordinate is pinned
        // to 1 so the click lands in the ruler strip rather than on the bed.
        const KDevicePoint at = h.ToDevice(xAxis ? along : 0, xAxis ? 0 : along);
        const KDevicePoint strip = xAxis ? KDevicePoint{at.x, 1} : KDevicePoint{1, at.y};
        if (right) {
            h.View().OnRButtonDown(KViewCore::kFlagRButton, strip);
            h.View().OnRButtonUp(0, strip);
        } else {
            h.View().OnLButtonDown(KViewCore::kFlagLButton, strip);
            h.View().OnLButtonUp(0, strip);
        }
    }
    // The next auxiliary-line dialog: its preset is kept; OK with the value
    // given, Cancel without one.
    void AnswerLine(double* preset, const double* value) {
        // The next dialog shown consumes this prompt; returning false stands for Cancel and leaves
        // the position untouched.
        h.Ui().PushPrompt<KAuxLinePresenter>([preset, value](KAuxLinePresenter& p) {
            *preset = p.m_dPosition;
            if (!value) return false;
            p.m_dPosition = *value;
            return true;
        });
    }
    std::vector<double> Lines(bool xAxis) {
        const KSplitGrid& g = h.Bed().GetSplitGrid();
        std::vector<double> lines;
        // Lines are read in the grid's own order, so comparisons also check that they are kept
        // ascending.
        const int n = xAxis ? g.GetXSplitCount() : g.GetYSplitCount();
        for (int i = 0; i < n; ++i) lines.push_back(xAxis ? g.GetAtXSplit(i) : g.GetAtYSplit(i));
        return lines;
    }

    KMToolHarness h{"vzlay-rulers"};
};

}  // namespace

TEST_F(KMRulerTest, AddMoveAndRemoveAuxiliaryLines) {
    for (bool xAxis : {true, false}) {
        SCOPED_TRACE(xAxis ? "X ruler" : "Y ruler");
        double preset = 0;
        // Away from every line; Cancel changes nothing but redraws.
        AnswerLine(&preset, nullptr);
        const int invalidations = h.Host().Invalidations();
        const int modifiedBefore = h.Modified();
        ClickRuler(xAxis, 300);
        // The preset is the clicked position after a round trip through device coordinates, hence
        // the 1 mm tolerance.
        EXPECT_NEAR(preset, 300, 1);
        EXPECT_TRUE(Lines(xAxis).empty());
        EXPECT_GT(h.Host().Invalidations(), invalidations);
        EXPECT_EQ(h.Modified(), modifiedBefore);
        // OK adds the line at the dialog's value.
        const double at300 = 300, at100 = 100, at500 = 500;
        AnswerLine(&preset, &at300);
        ClickRuler(xAxis, 300);
        AnswerLine(&preset, &at100);
        // The click at 120 is not on a line, so the dialog's 100 decides where the line goes.
        ClickRuler(xAxis, 120);
        EXPECT_EQ(Lines(xAxis), (std::vector<double>{100, 300}));
        // On a line: preset with its position; moved past its neighbour the
        // lines stay ascending.
        AnswerLine(&preset, &at500);
        // Clicking exactly on 100 presets the dialog with 100; OK with 500 moves the line past 300
        // and the grid reorders to {300, 500}.
        ClickRuler(xAxis, 100);
        EXPECT_DOUBLE_EQ(preset, 100);
        EXPECT_EQ(Lines(xAxis), (std::vector<double>{300, 500}));
        // A right click: No keeps the line, Yes removes it.
        const int modified = h.Modified();
        h.Prompt().QueueAnswer(false);
        // Queued answers are taken in order: false keeps the line and leaves the modification
        // counter as it was.
        ClickRuler(xAxis, 300, true);
        EXPECT_EQ(Lines(xAxis), (std::vector<double>{300, 500}));
        EXPECT_EQ(h.Modified(), modified);
        h.Prompt().QueueAnswer(true);
        ClickRuler(xAxis, 300, true);
        EXPECT_EQ(Lines(xAxis), (std::vector<double>{500}));
        EXPECT_EQ(h.Modified(), modified + 1);
        ClickRuler(xAxis, 200, true);  // no line there: no question
        // Two questions per axis; the loop shares one harness, so the count reaches 2 after the X
        // ruler and 4 after the Y ruler.
        EXPECT_EQ(h.Prompt().Questions().size(), xAxis ? 2u : 4u);
        EXPECT_EQ(h.Prompt().Questions().back(), "是否删除辅助线?");
    }
    // Every queued dialog answer has been used.
    EXPECT_EQ(h.Ui().PendingPrompts(), 0);
}

TEST_F(KMRulerTest, PresetIsTheDisplayedPositionUnderShrink) {
    // With a shrink of 0.05, the position shown as 400 mm is 400 / 0.95 ≈ 421.05 mm on the bed,
    // and that is the preset.
    h.Bed().GetMaterial().SetMatRatio(0.05, 0.05);
    double preset = 0;
    AnswerLine(&preset, nullptr);
    ClickRuler(true, 400);
    EXPECT_NEAR(preset, 400 / 0.95, 1);
    // Cursors: on a line and elsewhere.
    h.Bed().GetSplitGrid().AddXSplit(preset);
    // The line added at the preset is drawn at the shown 400, so this point lies on it and a point
    // 40 device units further does not.
    const KDevicePoint on{h.ToDevice(400, 0).x, 1};
    h.View().OnMouseMove(0, on);
    h.View().OnMouseMove(0, {on.x + 40, 1});
    EXPECT_EQ(h.Ui().Cursors(), (std::vector<unsigned>{10021, 6001}));
}

TEST_F(KMRulerTest, RulerEditsReloadAndShow) {
    h.Bed().GetPutOutControl().SetAt(20, 1);
    const double lines[] = {150, 420, 700};
    for (double x : lines) {
        double preset = 0;
        AnswerLine(&preset, &x);
        ClickRuler(true, x);
    }
    // The Y ruler is clicked at 300 and answered with 900, so the Y line lands at 900.
    const double y = 900;
    double preset = 0;
    AnswerLine(&preset, &y);
    ClickRuler(false, 300);
    EXPECT_EQ(Lines(true), (std::vector<double>{150, 420, 700}));
    // Saving and reloading must reproduce the bed, the auxiliary lines and the put-out setting
    // included.
    h.ExpectReloadIdentical();
    // The dimension lines below the fabric, as the segment tool shows them.
    class DimensionLines : public KMBaseTool {
    public:
        using KMBaseTool::KMBaseTool;
        // Draws the bed's split dimension lines in blue, passing -1 to DrawSplitMLine.
        void OnDraw(KDC* dc) override {
            KPenScope pen(dc, KRgb(0, 0, 255));
            SelBed()->DrawSplitMLine(dc, -1);
        }
    };
    // The drawing tool goes in slot 2; the picture is rendered at one third scale.
    h.Install(2, std::make_unique<DimensionLines>(h.View()));
    h.SetScale(0.33);
    h.WritePng("marker_aux_lines.png");
}
