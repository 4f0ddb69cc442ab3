// The perpendicular point tool driven in world millimetres: every finishing
// row on a two-point, line, point and curve base, in both modes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/points/ktoolvertpoint.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"

namespace {

enum class Base { TwoPoints, Line, Point };

// The pointer (and the finishing click) at (x, y), or on the second curve at
// its vertex nearest to the level when onCurve.
struct VertCase {
    const char* name;
    Base base;
    double x, y;
    bool onCurve;
    double level;
    bool byX;
    long rule;
    const char* value;  // empty: no dialog
    double tx, ty;      // NAN: checked against the target instead
    int lines;
};

// Base line P1 (60, 300) → P2 (60, 420), E = P2: the perpendicular through E
// is y = 420, the parallel x = 60. The target line G → H is x + y = 600; the
// second curve runs from (20, 560) to (260, 380) across both.
const VertCase kCases[] = {
    {"points, space, perpendicular", Base::TwoPoints, 120, 424, false, 0, false, 30, "长度", 120, 420, 0},
    {"points, space, parallel", Base::TwoPoints, 66, 480, false, 0, false, 29, "测量长度", 60, 480, 0},
    {"points, line, perpendicular", Base::TwoPoints, 190, 410, false, 0, false, 37, "", 180, 420, 0},
    {"points, line, parallel", Base::TwoPoints, 70, 530, false, 0, false, 35, "", 60, 540, 0},
    {"points, curve, perpendicular", Base::TwoPoints, 0, 0, true, 420, false, 8, "", NAN, 420, 0},
    {"points, curve, parallel", Base::TwoPoints, 0, 0, true, 60, true, 11, "", 60, NAN, 0},
    {"line, space, perpendicular", Base::Line, 120, 424, false, 0, false, 30, "长度", 120, 420, 1},
    {"line, space, parallel", Base::Line, 66, 480, false, 0, false, 29, "测量长度", 60, 480, 1},
    {"line, the base line", Base::Line, 60, 360, false, 0, false, 29, "测量长度", 60, 360, 1},
    {"line, line, perpendicular", Base::Line, 190, 410, false, 0, false, 37, "", 180, 420, 1},
    {"line, line, parallel", Base::Line, 70, 530, false, 0, false, 35, "", 60, 540, 1},
    {"line, curve, perpendicular", Base::Line, 0, 0, true, 420, false, 8, "", NAN, 420, 1},
    {"line, curve, parallel", Base::Line, 0, 0, true, 60, true, 11, "", 60, NAN, 1},
    {"point, line", Base::Point, 190, 410, false, 0, false, 34, "长度", NAN, NAN, 1},
    {"point, curve", Base::Point, 0, 0, true, 420, false, 10, "长度", NAN, NAN, 1},
};

class VertPoint : public DrawToolTest<KToolVertPoint> {
protected:
    VertPoint() {
        KFrame& frame = harness.Frame();
        p1 = PointScene::Point(frame, 60, 300);
        p2 = PointScene::Point(frame, 60, 420);
        base = PointScene::RuledLine(frame, p1, p2);
        g = PointScene::Point(frame, 40, 560);
        h = PointScene::Point(frame, 380, 220);
        target = PointScene::RuledLine(frame, g, h);
        KPoint* k1 = PointScene::Point(frame, 20, 560);
        KPoint* k2 = PointScene::Point(frame, 100, 480);
        KPoint* k3 = PointScene::Point(frame, 260, 380);
        curve2 = PointScene::Curve(frame, {k1, k2, k3});
    }
    // The rule of the only new point, which is the whole selection.
    KSource* NewRule() {
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
        KPoint* made = Selected(0);
        return made ? made->GetSource() : nullptr;
    }

    KPoint* p1 = nullptr;
    KPoint* p2 = nullptr;
    KLine* base = nullptr;
    KPoint* g = nullptr;
    KPoint* h = nullptr;
    KLine* target = nullptr;
    KPolyline* curve2 = nullptr;
};

class VertPointRows : public VertPoint, public ::testing::WithParamInterface<VertCase> {};

}  // namespace

TEST_P(VertPointRows, BuildsTheRowsRuleAtItsPlace) {
    const VertCase& c = GetParam();
    switch (c.base) {
    case Base::TwoPoints:
        harness.click(60, 300);
        harness.click(60, 420);
        EXPECT_EQ(tool->GetReference(), p2);
        EXPECT_DOUBLE_EQ(tool->GetRubberBand()->y, 420);  // jumped to the second point
        break;
    case Base::Line:
        harness.click(60, 410);
        EXPECT_EQ(tool->GetBase(), base);
        EXPECT_EQ(tool->GetReference(), p2);
        break;
    case Base::Point:
        harness.click(60, 420);
        break;
    }
    double x = c.x;
    double y = c.y;
    if (c.onCurve) {
        const int i = PointScene::VertexNear(*curve2, c.level, c.byX);
        x = curve2->m_x[i];
        y = curve2->m_y[i];
    }
    harness.move(x, y);
    ASSERT_TRUE(harness.Paint());
    const int lines = Data()->GetLineCount();
    const std::string valueName = c.value;
    const double typed = c.base == Base::Point ? 150 : 0;
    harness.Ui().QueueEdit([&](KData* value, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(value->GetDataName(), valueName);
        EXPECT_EQ(value->GetDataType(), kDataLength);
        if (typed > 0) {
            value->InitValue(typed, 1);
        } else {
            EXPECT_NEAR(std::abs(value->GetValue()), 60, 1e-6);  // the rubber band's length
            // OK writes back the number the dialog shows.
            value->InitValue(std::round(value->GetValue() * 1000) / 1000, 1);
        }
        return 1;
    });
    harness.click(x, y);
    EXPECT_EQ(harness.Ui().EditRequests().size(), valueName.empty() ? 0u : 1u);
    KSource* rule = NewRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetSourceID(), c.rule);
    const KPoint* made = Selected(0);
    if (!std::isnan(c.tx)) {
        EXPECT_NEAR(made->x, c.tx, 1e-6);
    }
    if (!std::isnan(c.ty)) {
        EXPECT_NEAR(made->y, c.ty, 1e-6);
    }
    if (c.base == Base::Point) {
        EXPECT_NEAR(std::hypot(made->x - 60, made->y - 420), typed, 1e-6);
        EXPECT_GE(rule->FindSrc(p2), 0);
    } else {
        EXPECT_GE(rule->FindSrc(p1), 0);
        EXPECT_GE(rule->FindSrc(p2), 0);
    }
    if (c.onCurve) {
        EXPECT_GE(rule->FindSrc(curve2), 0);
        EXPECT_TRUE(curve2->PtInLine(made->x, made->y));
    } else if (c.rule == 37 || c.rule == 35 || c.rule == 34) {
        EXPECT_GE(rule->FindSrc(g), 0);
        EXPECT_GE(rule->FindSrc(h), 0);
        EXPECT_NEAR(made->x + made->y, 600, 1e-6);
    }
    ASSERT_EQ(Data()->GetLineCount(), lines + c.lines);
    if (c.lines) {
        const auto* line = dynamic_cast<KLineSource*>(Data()->GetAtLine(lines)->GetSource());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetHeadPoint(), p2);
        EXPECT_EQ(line->GetTailPoint(), made);
    }
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(tool->GetBase(), nullptr);
    harness.ExpectReloadIdentical();
}

INSTANTIATE_TEST_SUITE_P(Rows, VertPointRows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VertCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

TEST(VertPointGeometry, ATieGivesThePerpendicular) {
    // Direction along x through E at the origin: the perpendicular is x = 0.
    const struct {
        double x, y;
        bool vert;
    } cases[] = {{10, 10, true}, {10, 11, true}, {11, 10, false}, {0, 5, true}, {5, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(KToolVertPoint::AutoGetVORM(c.x, c.y, 0, 0, 1, 0, 0, 0), c.vert)
            << c.x << "," << c.y;
    }
    double x = 7;
    double y = 3;
    KToolVertPoint::GetVertPoint(x, y, 0, 0, 10, 0, 5, 5);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
    x = 7;
    y = 3;
    KToolVertPoint::GetMapPoint(x, y, 0, 0, 10, 0, 5, 5);
    EXPECT_NEAR(x, 7, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
}

TEST_F(VertPoint, OnTheBaseCurveEveryFinishBuildsItsRule) {
    // The fixture's curve A-M-B picked near A: E is A, the direction its
    // tangent there.
    const int pick = 3;
    ASSERT_GT(static_cast<int>(layer.curve->m_x.size()), 12);
    struct Finish {
        double x, y;
        long vert, parallel;  // the rules of the two modes
        int lines;
    };
    const int along = static_cast<int>(layer.curve->m_x.size()) / 3;
    const KPoint gMid((g->x + h->x) / 2, (g->y + h->y) / 2);
    const int onCurve2 = PointScene::VertexNear(*curve2, 420, false);
    const Finish finishes[] = {
        {100, 160, 30, 29, 1},
        {40, 136, 30, 29, 1},
        {gMid.x, gMid.y, 37, 38, 1},
        {curve2->m_x[onCurve2], curve2->m_y[onCurve2], 8, 5, 1},
        {layer.curve->m_x[along], layer.curve->m_y[along], 2, 2, 0},
    };
    int built = 0;
    std::string asked;  // outlives every answer queued
    std::set<long> modes;
    for (const Finish& f : finishes) {
        harness.click(layer.curve->m_x[pick], layer.curve->m_y[pick]);
        ASSERT_EQ(tool->GetBase(), layer.curve);
        ASSERT_EQ(tool->GetReference(), layer.a);
        harness.move(f.x, f.y);
        ASSERT_TRUE(harness.Paint());
        asked.clear();
        harness.Ui().QueueEdit([&](KData* value, KData*) {
            asked = value->GetDataName();
            value->InitValue(30, 1);
            return 1;
        });
        const int lines = Data()->GetLineCount();
        harness.click(f.x, f.y);
        ++built;
        KSource* rule = NewRule();
        ASSERT_NE(rule, nullptr);
        const long id = rule->GetSourceID();
        EXPECT_TRUE(id == f.vert || id == f.parallel) << id << " at " << f.x << "," << f.y;
        modes.insert(id);
        EXPECT_GE(rule->FindSrc(layer.curve), 0);
        EXPECT_GE(rule->FindSrc(layer.a), 0);
        EXPECT_EQ(Data()->GetLineCount(), lines + f.lines);
        if (f.vert == 30) {
            EXPECT_EQ(asked, id == 30 ? "长度" : "切线长度");
        } else if (f.vert == 2) {
            EXPECT_EQ(asked, "测量长度");
            const KPoint* made = Selected(0);
            EXPECT_TRUE(layer.curve->PtInLine(made->x, made->y));
        }
    }
    EXPECT_EQ(undo.Snapshots(), built);
    EXPECT_TRUE(modes.count(30) && modes.count(29));  // the two space finishes differ
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_vertpoint_curve.png");
}

TEST_F(VertPoint, PointClicksMoveTheReferenceAndOddClicksAreIgnored) {
    const std::string before = harness.LayerBytes();
    harness.click(60, 410);  // the base line near P2
    harness.click(300, 100);  // B moves E, the rubber band jumps there
    EXPECT_EQ(tool->GetReference(), layer.b);
    EXPECT_DOUBLE_EQ(tool->GetRubberBand()->x, 300);
    EXPECT_DOUBLE_EQ(tool->GetRubberBand()->y, 100);
    harness.click(200, 100);  // the fixture's line AB has no line rule: not taken
    EXPECT_EQ(tool->GetBase(), base);
    harness.rclick(0, 0);
    EXPECT_EQ(tool->GetBase(), nullptr);

    harness.click(60, 420);  // a point base ignores empty space and itself
    harness.click(150, 300);
    harness.click(60, 420);
    EXPECT_EQ(tool->GetBase(), p2);
    EXPECT_EQ(tool->GetReference(), nullptr);
    harness.rclick(0, 0);

    // Cancel leaves nothing behind.
    harness.Layer().SetSelObject(layer.c);
    harness.click(60, 410);
    harness.move(120, 424);
    harness.Ui().QueueEditCancel();
    harness.click(120, 424);
    EXPECT_EQ(harness.Ui().EditRequests().size(), 1u);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.c);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_EQ(tool->GetBase(), nullptr);
    harness.WritePng("vzdraft_vertpoint_idle.png");
}

// A line without a line rule is taken only from a curve base: the rule has
// no head and tail and leaves the new point at the origin; a line base
// refuses it (PointClicksMoveTheReferenceAndOddClicksAreIgnored).
TEST_F(VertPoint, ACurveBaseBuildsOnALineWithoutALineRule) {
    const int pick = 3;
    harness.click(layer.curve->m_x[pick], layer.curve->m_y[pick]);
    ASSERT_EQ(tool->GetBase(), layer.curve);
    ASSERT_EQ(tool->GetReference(), layer.a);
    harness.move(200, 100);
    ASSERT_TRUE(harness.Paint());
    const int lines = Data()->GetLineCount();
    harness.click(200, 100);  // the fixture's line AB, made without a rule
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    KSource* rule = NewRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->GetSourceID() == 37 || rule->GetSourceID() == 38) << rule->GetSourceID();
    ASSERT_EQ(rule->GetSrcCount(), 4);
    EXPECT_EQ(rule->GetAtSrc(0), layer.curve);
    EXPECT_EQ(rule->GetAtSrc(1), layer.a);
    EXPECT_EQ(rule->GetAtSrc(2), nullptr);
    EXPECT_EQ(rule->GetAtSrc(3), nullptr);
    const KPoint* made = Selected(0);
    EXPECT_EQ(made->x, 0);
    EXPECT_EQ(made->y, 0);
    EXPECT_EQ(Data()->GetLineCount(), lines + 1);  // the line from E
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}
