// The right- and left-hand squares driven in world millimetres: right-angle
// paths from points and from line ends, ending in space, at a point or on a
// line or curve.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "core/view/kviewcore.h"
#include "drafttools/drafting/dtooldrawleftangled.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"
#include "frame/document/kdocument.h"

namespace {

// The command ids both tools are installed under; Use() switches between them inside one test.
constexpr unsigned kRight = DToolDrawRightAngled::kCommandId;
constexpr unsigned kLeft = DToolDrawLeftAngled::kCommandId;

// The fixture drawing with the lines DC, BC and AD made by line rules (AB
// stays without one), both tools installed and the right one current.
class DrawAngled : public DrawToolTest<DToolDrawRightAngled> {
protected:
    DrawAngled() {
        // DC and AD get their line rules through RuledLine. BC already exists in the layer and
        // only gets its rule here. AB is left without a rule, so a click on it counts as space.
        dc = RuledLine(layer.d, layer.c);
        harness.Frame().AddSource(new KLineSource(layer.bc, layer.b, layer.c));
        ad = RuledLine(layer.a, layer.d);
        // After the left tool is installed, Use(kRight) makes the right tool current. Clearing the
        // commands makes each test start counting sent commands from none.
        left = harness.Install(kLeft, std::make_unique<DToolDrawLeftAngled>(&harness.Document(),
                                                                            &harness.View()));
        Use(kRight);
        harness.Commands().Clear();
    }

    // A vertex of the curve A-M-B near x, away from its points.
    KPoint OnCurve(double near = 150) {
        const KPolyline& curve = *layer.curve;
        // Nearest vertex by x alone. The strict comparison keeps the earlier index on a tie. With
        // near 150, the vertex whose x lies closest to 150 is returned, whatever its y.
        size_t best = 0;
        for (size_t i = 0; i < curve.m_x.size(); ++i) {
            if (std::abs(curve.m_x[i] - near) < std::abs(curve.m_x[best] - near)) {
                best = i;
            }
        }
        return KPoint(curve.m_x[best], curve.m_y[best]);
    }
    // Answers a value entry with the values (signs as given), checking the
    // names asked.
    void Answer(std::string first, std::string second, double v1, double v2 = 0) {
        // The lambda runs later, during a click, after Answer has returned, so it captures the
        // names and values by copy. A null second value must match an empty expected name.
        // Returning 1 accepts the entry with the values written by InitValue.
        harness.Ui().QueueEdit([=](KData* a, KData* b) {
            EXPECT_EQ(a->GetDataName(), first);
            EXPECT_EQ(b ? b->GetDataName() : std::string(), second);
            a->InitValue(v1, 1);
            if (b) {
                b->InitValue(v2, 1);
            }
            return 1;
        });
    }
    // The python corner and end of the case.
    void ExpectPython(const std::string& arguments, const KPoint& corner, const KPoint& end) {
        // An empty result means the script could not run, and the case is skipped rather than
        // failed. GTEST_SKIP only returns from this helper, so the calling test still goes on to
        // ExpectBuilt.
        const std::string printed = RunScript(__FILE__, "angled_frames.py", arguments);
        if (printed.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        std::istringstream in(printed);
        // The classic locale makes the stream read '.' as the decimal point whatever the global
        // locale is.
        in.imbue(std::locale::classic());
        double cx = 0, cy = 0, ex = 0, ey = 0;
        // The script prints four numbers: the corner's x and y, then the end's x and y. On a parse
        // failure the whole output is shown.
        ASSERT_TRUE(in >> cx >> cy >> ex >> ey) << printed;
        EXPECT_NEAR(corner.x, cx, 1e-6) << arguments;
        EXPECT_NEAR(corner.y, cy, 1e-6) << arguments;
        EXPECT_NEAR(end.x, ex, 1e-6) << arguments;
        EXPECT_NEAR(end.y, ey, 1e-6) << arguments;
    }
    // One build ended well: one snapshot more, 18 sent, modified, idle.
    void ExpectBuilt(int snapshots) {
        // snapshots counts every build so far in the test, and each successful build must add
        // exactly one. After the checks, the command list and the modified flag are reset, so the
        // next case is judged on its own build only.
        EXPECT_EQ(undo.Snapshots(), snapshots);
        EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
        EXPECT_TRUE(harness.Document().IsModified());
        EXPECT_TRUE(tool->Picks().IsEmpty());
        EXPECT_TRUE(left->Picks().IsEmpty());
        harness.ExpectReloadIdentical();
        harness.Commands().Clear();
        harness.Document().SetModifiedFlag(0);
    }

    KLine* dc = nullptr;
    KLine* ad = nullptr;
    DToolDrawLeftAngled* left = nullptr;
};

TEST_F(DrawAngled, FromTwoPointsOneRuleAndNoDialog) {
    const struct {
        unsigned tool;
        long rule;
        double x, y;
    } cases[] = {{kRight, 17, 300, 100}, {kLeft, 18, 100, 260}};
    int snapshots = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        Use(c.tool);
        const int values = Data()->GetDataCount();
        const int lines = Data()->GetLineCount();
        // The move and Paint between the clicks check that the rubber band draws before the build.
        harness.click(100, 100);  // A
        harness.move(250, 200);
        ASSERT_TRUE(harness.Paint());
        harness.click(300, 260);  // C
        EXPECT_TRUE(harness.Ui().EditRequests().empty());
        // Two picked points need no value: the value count stays the same and no entry is asked.
        EXPECT_EQ(Data()->GetDataCount(), values);
        ASSERT_EQ(Rules(c.rule).size(), 1u);
        KPoint* corner = LastDest(c.rule);
        EXPECT_EQ(Rules(c.rule)[0]->GetAtSrc(0), layer.a);
        EXPECT_EQ(Rules(c.rule)[0]->GetAtSrc(1), layer.c);
        EXPECT_DOUBLE_EQ(corner->x, c.x);
        EXPECT_DOUBLE_EQ(corner->y, c.y);
        // Two new lines, appended in order: A to the corner, then the corner to C.
        ASSERT_EQ(Data()->GetLineCount(), lines + 2);
        const auto* first = dynamic_cast<KLineSource*>(Data()->GetAtLine(lines)->GetSource());
        const auto* second =
            dynamic_cast<KLineSource*>(Data()->GetAtLine(lines + 1)->GetSource());
        EXPECT_EQ(first->GetHeadPoint(), layer.a);
        EXPECT_EQ(first->GetTailPoint(), corner);
        EXPECT_EQ(second->GetHeadPoint(), corner);
        EXPECT_EQ(second->GetTailPoint(), layer.c);
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
        EXPECT_EQ(Selected(0), corner);
        ExpectBuilt(++snapshots);
    }
    harness.WritePng("vzdraft_drawangled_points.png");
}

TEST_F(DrawAngled, IntoSpaceBothLengthsPlaceCornerAndEnd) {
    // The second click on the start point itself counts as space.
    const struct {
        unsigned tool;
        double h, v;
        long cornerRule, endRule;
        const char* hand;
    } cases[] = {{kRight, 50, 30, 19, 20, "right"}, {kLeft, -40, -60, 20, 19, "left"}};
    int snapshots = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        Use(c.tool);
        harness.click(100, 100);
        harness.move(160, 60);
        Answer("横向长度", "纵向长度", c.h, c.v);
        harness.click(100, 100);
        const KPoint* corner = LastDest(c.cornerRule);
        const KPoint* end = LastDest(c.endRule);
        ASSERT_NE(corner, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(LastRule(c.cornerRule)->GetAtSrc(0), layer.a);
        EXPECT_EQ(LastRule(c.endRule)->GetAtSrc(0), corner);
        EXPECT_EQ(Selected(0), corner);
        EXPECT_EQ(Selected(1), end);
        // std::to_string writes six decimals, so the right case passes
        // "right:space:100,100:50.000000,30.000000".
        ExpectPython(std::string(c.hand) + ":space:100,100:" + std::to_string(c.h) + "," +
                         std::to_string(c.v),
                     *corner, *end);
        ExpectBuilt(++snapshots);
    }
    // An empty frame starts at a free point whatever lies under the click.
    auto empty = std::make_unique<KFrame>();
    KFrame* blank = empty.get();
    harness.Layer().AddFrame(std::move(empty));
    harness.Layer().SetSelFrame(blank);
    harness.click(100, 100);
    Answer("横向长度", "纵向长度", 10, 10);
    harness.click(130, 80);
    EXPECT_EQ(Rules(1002).size(), 1u);
    EXPECT_EQ(blank->GetLineCount(), 2);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawAngled, ShiftForcesAFreeStartButCtrlDoesNot) {
    for (const unsigned id : {kRight, kLeft}) {
        Use(id);
        auto* current = static_cast<DToolDrawRightAngled*>(
            harness.View().GetToolCommands().GetCurrTool());
        // With Ctrl the click still snaps to A. With Shift it takes a new point even over A. Both
        // leave two picks, and the right click empties them without building anything.
        harness.click(100, 100, KViewCore::kFlagControl);
        ASSERT_EQ(current->Picks().Count(), 2);
        EXPECT_EQ(current->Picks().At(0), layer.a);
        harness.rclick(500, 500);
        harness.click(100, 100, KViewCore::kFlagShift);
        ASSERT_EQ(current->Picks().Count(), 2);
        EXPECT_NE(current->Picks().At(0), layer.a);
        harness.rclick(500, 500);
        EXPECT_TRUE(current->Picks().IsEmpty());
    }
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(DrawAngled, TowardsALineOrCurveOneValueAndADirectedCrossing) {
    const KPoint v = OnCurve();
    const KPoint w = OnCurve(250);
    const struct {
        unsigned tool;
        const char* hand;
        double sx, sy;  // start point
        double tx, ty;  // the click on the line or curve
        const char* name;
        double value;
        long rule;
        int direction;
    } cases[] = {
        {kRight, "right", 100, 100, 200, 260, "横向长度", 150, 23, 8},
        {kLeft, "left", 100, 100, 300, 200, "纵向长度", -50, 23, 2},
        {kRight, "right", 100, 260, v.x, v.y, "横向长度", std::round(v.x - 100), 57, 4},
        {kLeft, "left", 200, 40, w.x, w.y, "纵向长度", std::round(40 - w.y), 57, 2},
    };
    int snapshots = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " " + std::to_string(c.rule));
        Use(c.tool);
        harness.click(c.sx, c.sy);
        harness.move(c.tx, c.ty);
        Answer(c.name, "", c.value);
        const int values = Data()->GetDataCount();
        harness.click(c.tx, c.ty);
        // The single entered value is added to the data frame as one new value.
        ASSERT_EQ(Data()->GetDataCount(), values + 1);
        KSource* crossing = LastRule(c.rule);
        ASSERT_NE(crossing, nullptr);
        ASSERT_EQ(crossing->GetConstDataCount(), 1);
        EXPECT_EQ(crossing->GetAtConstData(0)->GetValue(), c.direction);
        const KPoint* end = KPoint::Cast(crossing->GetAtDest(0));
        const KPoint* corner = Selected(0);
        EXPECT_EQ(Selected(1), end);
        if (c.rule == 23) {
            // DC runs from 100,260 to 300,260 and BC from 300,100 to 300,260. These are the
            // targets of the right and left line cases.
            const std::string target = c.tool == kRight ? "100,260:300,260" : "300,100:300,260";
            ExpectPython(std::string(c.hand) + ":towards:100,100:" + std::to_string(c.value) +
                             ":" + target,
                         *corner, *end);
        } else {
            // The end lies on the curve, square from the corner.
            EXPECT_NEAR(c.tool == kRight ? end->x : end->y, c.tool == kRight ? corner->x : corner->y,
                        1e-9);
            const KPoint& on = c.tool == kRight ? v : w;
            EXPECT_NEAR(end->x, on.x, 2);
            EXPECT_NEAR(end->y, on.y, 2);
        }
        ExpectBuilt(++snapshots);
    }
    harness.WritePng("vzdraft_drawangled_towards.png");
}

TEST_F(DrawAngled, FromALineEnd) {
    // DC's two ends, followed by D, the end that the clicks at (120,260) start from.
    const std::string dcText = "100,260:300,260:100,260";
    int snapshots = 0;
    // Into space: two values in the tool's order, both rules.
    const struct {
        unsigned tool;
        const char* hand;
        const char* first;
        const char* second;
        double v1, v2;
        long cornerRule, endRule;
    } spaces[] = {{kRight, "right", "高度", "长度", 70, 90, 30, 29},
                  {kLeft, "left", "长度", "高度", 90, 70, 29, 30}};
    for (const auto& c : spaces) {
        SCOPED_TRACE(c.hand);
        Use(c.tool);
        harness.click(120, 260);  // DC near D
        harness.move(180, 200);
        ASSERT_TRUE(harness.Paint());
        Answer(c.first, c.second, c.v1, c.v2);
        harness.click(180, 200);
        const KPoint* corner = LastDest(c.cornerRule);
        const KPoint* end = LastDest(c.endRule);
        EXPECT_EQ(LastRule(c.cornerRule)->GetAtSrc(2), layer.d);
        EXPECT_EQ(LastRule(c.endRule)->GetAtSrc(2), corner);
        EXPECT_EQ(Selected(0), corner);
        EXPECT_EQ(Selected(1), end);
        ExpectPython(std::string(c.hand) + ":line:" + dcText + ":" + std::to_string(c.v1) + "," +
                         std::to_string(c.v2),
                     *corner, *end);
        ExpectBuilt(++snapshots);
    }
    // To a point: no dialog, no value, the foot rule.
    for (const auto& [id, hand] : {std::pair{kRight, "right"}, std::pair{kLeft, "left"}}) {
        SCOPED_TRACE(hand);
        Use(id);
        const int values = Data()->GetDataCount();
        const size_t asked = harness.Ui().EditRequests().size();
        harness.click(120, 260);
        harness.move(150, 150);
        harness.click(200, 40);  // M
        EXPECT_EQ(harness.Ui().EditRequests().size(), asked);
        EXPECT_EQ(Data()->GetDataCount(), values);
        KSource* foot = LastRule(31);
        ASSERT_NE(foot, nullptr);
        EXPECT_EQ(foot->GetSrcCount(), id == kRight ? 4 : 3);
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
        EXPECT_EQ(Selected(0), foot->GetAtDest(0));
        // The script is given DC, D and M and must print the foot and M.
        ExpectPython(std::string(hand) + ":foot:" + dcText + ":200,40", *Selected(0), *layer.m);
        ExpectBuilt(++snapshots);
    }
    // To a line or a curve: one value, the corner and the crossing.
    const KPoint v = OnCurve();
    const struct {
        unsigned tool;
        double sx, sy, mx, my, tx, ty;
        const char* name;
        long endRule;
        double ex, ey;  // where the end must be
    } targets[] = {
        {kRight, 120, 260, 200, 200, 300, 180, "高度", 35, 300, 200},
        {kLeft, 300, 240, 200, 200, 100, 180, "长度", 37, 100, 200},
        {kRight, 120, 260, 150, 70, v.x, v.y, "高度", 11, NAN, 70},
        {kLeft, 120, 260, 150, 70, v.x, v.y, "长度", 8, 150, NAN},
    };
    for (const auto& c : targets) {
        SCOPED_TRACE(c.endRule);
        Use(c.tool);
        harness.click(c.sx, c.sy);
        harness.move(c.mx, c.my);
        // Captured by reference, which holds because the lambda runs inside this iteration's
        // click. Returning 1 without InitValue accepts the size filled in from the drawing.
        harness.Ui().QueueEdit([&](KData* value, KData* second) {
            EXPECT_EQ(second, nullptr);
            EXPECT_EQ(value->GetDataName(), c.name);
            return 1;  // the drawn size
        });
        harness.click(c.tx, c.ty);
        const KPoint* end = LastDest(c.endRule);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(Selected(1), end);
        if (!std::isnan(c.ex)) {
            EXPECT_NEAR(end->x, c.ex, 1e-6);
        }
        if (!std::isnan(c.ey)) {
            EXPECT_NEAR(end->y, c.ey, 1e-6);
        }
        ExpectBuilt(++snapshots);
    }
    harness.WritePng("vzdraft_drawangled_lines.png");
}

TEST_F(DrawAngled, CancelChangesNothing) {
    const KPoint v = OnCurve();
    const struct {
        unsigned tool;
        double sx, sy, mx, my, tx, ty;
        bool two;  // a two-value entry
    } cases[] = {
        {kRight, 100, 100, 160, 60, 100, 100, true},   // the start point again: space
        {kLeft, 100, 260, 200, 60, 200, 100, true},    // AB has no rule: space
        {kRight, 100, 100, 200, 260, 200, 260, false},  // towards DC
        {kLeft, 120, 260, 180, 200, 180, 200, true},   // from DC into space
        {kRight, 120, 260, 150, 70, v.x, v.y, false},  // from DC to the curve
    };
    // B is selected before the bytes are recorded, so a cancel must also leave B as the only
    // selection.
    harness.Layer().SetSelObject(layer.b);
    const std::string before = harness.LayerBytes();
    for (const auto& c : cases) {
        Use(c.tool);
        harness.Ui().QueueEditCancel();
        const size_t asked = harness.Ui().EditRequests().size();
        harness.click(c.sx, c.sy);
        harness.move(c.mx, c.my);
        harness.click(c.tx, c.ty);
        // Exactly one entry is asked per case; its second value is non-null only on the two-value
        // paths.
        ASSERT_EQ(harness.Ui().EditRequests().size(), asked + 1);
        EXPECT_EQ(harness.Ui().EditRequests().back().second != nullptr, c.two);
        EXPECT_EQ(harness.LayerBytes(), before);
        EXPECT_EQ(undo.Snapshots(), 0);
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
        EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.b);
    }
}

}  // namespace
