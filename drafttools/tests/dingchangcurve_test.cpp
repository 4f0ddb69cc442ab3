// The fixed-length curve tool driven in world millimetres: fixed-length end
// points with their curves, points linked to them, and a curve's own fixed
// length by a double click.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/ktooldingchangcurve.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"

namespace {

class DingchangCurve : public DrawToolTest<KToolDingchangCurve> {
protected:
    // A vertex of the fixture's curve A-M-B near x, away from its points.
    KPoint OnCurve(double x) const {
        // Nearest vertex by x alone. The strict comparison keeps the earliest index on ties.
        const KPolyline& curve = *layer.curve;
        size_t best = 0;
        for (size_t i = 0; i < curve.m_x.size(); ++i) {
            if (std::abs(curve.m_x[i] - x) < std::abs(curve.m_x[best] - x)) {
                best = i;
            }
        }
        return KPoint(curve.m_x[best], curve.m_y[best]);
    }
    // The curve's length as python sums it; NaN when python cannot run.
    static double PythonLength(const KPolyline& curve) {
        std::ostringstream vertices;
        // The classic locale keeps '.' as the decimal point whatever the global locale is.
        // Precision 17 writes each double so that it reads back exactly.
        vertices.imbue(std::locale::classic());
        vertices.precision(17);
        for (size_t i = 0; i < curve.m_x.size(); ++i) {
            vertices << curve.m_x[i] << ',' << curve.m_y[i] << ' ';
        }
        const std::string printed =
            RunScript(__FILE__, "curve_length.py", "'" + vertices.str() + "'");
        std::istringstream in(printed);
        in.imbue(std::locale::classic());
        // If nothing parses, length stays NaN, which callers treat as python being unavailable.
        double length = NAN;
        in >> length;
        return length;
    }
    // Builds the fixed-length end of the curve's B end, moving as chosen.
    KPoint* FixBEnd(int type, double length) {
        // The vertex near x 280 must make layer.b the end that is taken, as the expectation after
        // the click checks.
        const KPoint near = OnCurve(280);
        harness.click(near.x, near.y);
        EXPECT_EQ(tool->Curve().At(1), layer.b);
        harness.move(340, 120);
        // The type choice is consumed first, then the length dialog, whose value is set to length.
        harness.Ui().QueueChoice(type);
        harness.Ui().QueueEdit([length](KData* value, KData*) {
            EXPECT_EQ(value->GetDataName(), "定长");
            value->InitValue(length, 1);
            return 1;
        });
        harness.click(600, 500);  // anywhere
        // Takes the destination of the last rule of that id, or null when no such rule was built.
        const std::vector<KSource*> fixed = Rules(71);
        return fixed.empty() ? nullptr : KPoint::Cast(fixed.back()->GetAtDest(0));
    }
};

TEST_F(DingchangCurve, FixedLengthEndAndItsCurve) {
    // Counted first so the new curve's index equals the old count.
    const int curves = Data()->GetPolylineCount();
    KPoint* end = FixBEnd(0, 300);
    ASSERT_NE(end, nullptr);
    KSource* rule = end->GetSource();
    EXPECT_EQ(rule->GetAtSrc(0), layer.curve);
    EXPECT_EQ(rule->GetAtSrc(1), layer.b);
    ASSERT_EQ(rule->GetDataCount(), 2);
    EXPECT_EQ(rule->GetAtData(0)->GetDataName(), "类型");
    EXPECT_EQ(rule->GetAtData(0)->GetValue(), 0);
    EXPECT_EQ(rule->GetAtData(1)->GetValue(), 300);
    // Type 0 moves the end horizontally, so its y stays B's.
    EXPECT_DOUBLE_EQ(end->y, layer.b->y);  // moved horizontally
    ASSERT_EQ(Data()->GetPolylineCount(), curves + 1);
    KPolyline* fixed = Data()->GetAtPolyline(curves);
    const auto* curveRule = dynamic_cast<KCurveSource*>(fixed->GetSource());
    ASSERT_NE(curveRule, nullptr);
    EXPECT_EQ(curveRule->GetAtPoint(0), layer.a);
    EXPECT_EQ(curveRule->GetAtPoint(curveRule->GetPointSize() - 1), end);
    // GTEST_SKIP returns from the test, so the snapshot, command and reload checks below run only
    // when python can run.
    const double length = PythonLength(*fixed);
    if (std::isnan(length)) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_NEAR(length, 300, 0.1);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Curve().IsEmpty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_dingchangcurve.png");
}

TEST_F(DingchangCurve, CancelledTypeAsksNoLengthAndBuildsNothing) {
    const std::string before = harness.LayerBytes();
    const KPoint near = OnCurve(280);
    harness.click(near.x, near.y);
    // A cancelled type choice ends the step before any length dialog is asked.
    harness.Ui().QueueChoiceCancel();
    harness.click(400, 400);
    EXPECT_EQ(harness.Ui().ChoiceRequests(), std::vector<std::string>({"DingchangType"}));
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    // A cancelled length deletes the chosen type too.
    harness.click(near.x, near.y);
    // A type is chosen and then the length is cancelled. One edit request is made, yet the layer
    // bytes are unchanged and no snapshot is taken.
    harness.Ui().QueueChoice(1);
    harness.Ui().QueueEditCancel();
    harness.click(400, 400);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 1u);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Curve().IsEmpty());
}

TEST_F(DingchangCurve, LinkedPointsFollowTheFixedEnd) {
    KPoint* end = FixBEnd(2, 320);
    ASSERT_NE(end, nullptr);
    // The fixed end's offset from B. Each link type is expected to move C by the parts of this
    // offset it uses.
    const double dx = end->x - layer.b->x;
    const double dy = end->y - layer.b->y;
    harness.Commands().Clear();
    // A click exactly on the curve's end picks the point: a link from B
    // itself to its own fixed end is refused and the link stays.
    harness.click(layer.b->x, layer.b->y);
    ASSERT_EQ(tool->Link().Count(), 2);
    harness.click(end->x, end->y);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], KToolDingchangCurve::kLinkOwnStart);
    EXPECT_EQ(tool->Link().Count(), 2);
    // A right click clears the refused link.
    harness.rclick(500, 500);
    EXPECT_TRUE(tool->Link().IsEmpty());

    // Worked cases: type 0 adds only dx to C, type 1 only dy, and type 2 both.
    const struct {
        int type;
        double x, y;
    } cases[] = {{0, layer.c->x + dx, layer.c->y},
                 {1, layer.c->x, layer.c->y + dy},
                 {2, layer.c->x + dx, layer.c->y + dy}};
    // Starts at 1 because FixBEnd already took a snapshot.
    int snapshots = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        harness.click(layer.c->x, layer.c->y);
        harness.move(end->x - 30, end->y + 30);
        ASSERT_TRUE(harness.Paint());
        harness.Ui().QueueChoice(c.type);
        harness.click(end->x, end->y);
        // Each case adds one rule with id 72, and types run 0, 1, 2, so the count is type + 1.
        ASSERT_EQ(Rules(72).size(), static_cast<size_t>(c.type + 1));
        KSource* rule = Rules(72).back();
        EXPECT_EQ(rule->GetAtSrc(0), layer.b);
        EXPECT_EQ(rule->GetAtSrc(1), end);
        EXPECT_EQ(rule->GetAtSrc(2), layer.c);
        EXPECT_EQ(rule->GetAtData(0)->GetValue(), c.type);
        const KPoint* linked = KPoint::Cast(rule->GetAtDest(0));
        EXPECT_NEAR(linked->x, c.x, 1e-9);
        EXPECT_NEAR(linked->y, c.y, 1e-9);
        EXPECT_EQ(undo.Snapshots(), ++snapshots);
        EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
        harness.Commands().Clear();
        harness.ExpectReloadIdentical();
    }
    EXPECT_EQ(harness.Ui().ChoiceRequests().back(), "LinkType");
}

TEST_F(DingchangCurve, DoubleClickGivesTheCurveItsOwnLength) {
    // A curve A-D bulging left through a hidden free point: the length is
    // fitted by moving it.
    KPolyline* curve = CreateCurvePolyline({layer.a, layer.d}, {0, 0}).AddTo(&harness.Frame());
    ASSERT_NE(InsertCurveFreePoint(&harness.Layer(), curve, 1, -1.0, 60, 180), nullptr);
    KSource* rule = curve->GetSource();
    // Computes the curve so its vertices exist before a vertex near y 220 is picked.
    rule->Create();
    size_t pick = 0;
    for (size_t i = 0; i < curve->m_y.size(); ++i) {
        if (std::abs(curve->m_y[i] - 220) < std::abs(curve->m_y[pick] - 220)) {
            pick = i;
        }
    }
    const KPoint near(curve->m_x[pick], curve->m_y[pick]);
    // Cancelled: no value, but the curve is computed again.
    const std::vector<double> xs = curve->m_x;
    curve->m_x.front() += 40;
    const std::string before = harness.LayerBytes();
    harness.Ui().QueueEditCancel();
    harness.dblclick(near.x, near.y);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 1u);
    // A cancel adds no data and leaves the document unmodified.
    EXPECT_EQ(rule->GetDataCount(), 0);
    EXPECT_EQ(curve->m_x, xs);
    EXPECT_FALSE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Curve().IsEmpty());

    harness.Ui().QueueEdit([](KData* length, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(length->GetDataName(), "定长");
        length->InitValue(200, 1);
        return 1;
    });
    harness.dblclick(near.x, near.y);
    ASSERT_EQ(rule->GetDataCount(), 2);
    // Accepting stores two data values on the curve's rule: a generic 1 followed by the length
    // 200.
    EXPECT_EQ(rule->GetAtData(0)->GetDataType(), kDataGeneric);
    EXPECT_EQ(rule->GetAtData(0)->GetValue(), 1);
    EXPECT_EQ(rule->GetAtData(1)->GetValue(), 200);
    // Fixing a curve's own length takes no snapshot and sends no command, unlike fixing an end.
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_TRUE(harness.Document().IsModified());
    const double length = PythonLength(*curve);
    // Here NaN skips only the length check, not the rest of the test.
    if (!std::isnan(length)) {
        EXPECT_NEAR(length, 200, 0.1);
    }
    harness.ExpectReloadIdentical();

    // A curve that has its length already is left alone.
    const std::string fixed = harness.LayerBytes();
    // The third double click opens no dialog, so the request count stays at 2. The fitted length
    // changed the layer, which is why fixed differs from before.
    harness.dblclick(near.x, near.y);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 2u);
    EXPECT_EQ(harness.LayerBytes(), fixed);
    EXPECT_NE(fixed, before);
}

}  // namespace
