// The factory of the rule library against its whole id table, a round trip of
// every library rule through the tables a document writes, and a picture of
// the construction lines of the curve, crossing, circle, label and dart rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/rules/kcurvesource.h"
#include "core/testing/ktablefile.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "rules/circle/kcirclepointsource.h"
#include "rules/crossing/kcurverotatepointsource.h"
#include "rules/curvepoint/kcurveradianpointsource.h"
#include "rules/dart/ksourcepleatepoint.h"
#include "rules/label/kformulasource.h"
#include "rules/label/kmeasuredatasource.h"
#include "rules/library/ksnamespace.h"
#include "rules/testing/klibrarytables.h"
#include "rules/tests/krulescene.h"

namespace {

// One expected factory entry: the id passed to CreateSource, the runtime class name the created
// rule must report, and the source name it must report. An empty name is an expected value in its
// own right.
struct FactoryRow {
    int id;
    const char* className;
    const char* name;
};

// Sorted by id with gaps. Any id from -1 to 100 that is not listed must make the factory return
// null. Names repeat across ids, such as 17 and 18 or 27 and 55, so rows are matched by id only.
constexpr FactoryRow kTable[] = {
    {2, "KCurveMeasurePointSource", "曲线测量点"},
    {3, "KCurveInsectPointSource", "直线和曲线交点"},
    {4, "KCurveParallelLineInsectPointSource", "平行直线和曲线交点"},
    {5, "KCurveTangentInsectPointSource", "曲线切线交点"},
    {6, "KCurvePartPointSource", "曲线等份点"},
    {7, "KCurveVertFootPointSource", "点到曲线的垂足"},
    {8, "KCurveVertIntersectPointSource", "垂直曲线交点"},
    {9, "KCurveRotatePointSource", "旋转曲线交点"},
    {10, "KCurveRadianPointSource", "定长曲线交点"},
    {11, "KCurveParallelPointSource", "平行曲线交点"},
    {16, "KFormulaSource", ""},
    {17, "KSource2Px", "联合点"},
    {18, "KSource2Py", "联合点"},
    {19, "KSourceXLine", "x方向点"},
    {20, "KSourceYLine", "y方向点"},
    {21, "KSource45Line", "45度点"},
    {22, "KSourceBox", "矩形"},
    {23, "KSourceDirectIntersectPoint", "有向交点"},
    {24, "KSourceRightAngle", "折线点"},
    {25, "KSourceLeftAngle", "折线点"},
    {26, "KSourceXYLine", "坐标点"},
    {27, "KSourceRotatePoint", "旋转点"},
    {28, "KSourceIntersectPoint", "交点"},
    {29, "KSourceMeasurePoint", "测量点"},
    {30, "KSourceVertPoint", "垂直点"},
    {31, "KSourceVertFootPoint", "垂足点"},
    {34, "KSourceRadianPoint", "定长点"},
    {35, "KSourceParallelPoint", "平行交点"},
    {36, "KSourcePartPoint", "等份点"},
    {37, "KSourceVertIntersectPoint", "垂直交点"},
    {38, "KSourceTangentInsectPoint", "曲线和直线交点"},
    {39, "KSourceLikePoint", "相似点"},
    {40, "KSourceSymPoint", "对称点"},
    {41, "KSourceMidVertPoint", "中垂点"},
    {44, "KMeasureDataSource", "测量数据"},
    {45, "KFormulaXSource", ""},
    {46, "KFormulaYSource", ""},
    {47, "KSourceMirrorPoint", "镜像点"},
    {49, "KSourceCyclometerPoint", "弧交点"},
    {50, "KSourceSectorPoint", "扇面展开点"},
    {54, "KSourceMoveTransPoint", "平移点"},
    {55, "KSourceRotateTransPoint", "旋转点"},
    {56, "KSourceCombineTransPoint", "组合变换点"},
    {57, "KCurveXYInsectPointSource", "直线和曲线交点"},
    {58, "KSourceScaleVertPoint", "曲线自由点"},
    {59, "KSourcePrallelIntersect", "平行交点"},
    {60, "KSourceExtendVertPoint", "垂直点"},
    {61, "KCurveSlipSpreadPointSource", "曲线滑动展开点"},
    {62, "KSourceAnglePartPoint", "角等份点"},
    {63, "KPointCurvePARInsect", "平行端点"},
    {64, "KSourceLenVert", "垂直定长点"},
    {65, "KCirclePointSource", "圆点"},
    {66, "KSourceOUTLINEPartPoint", ""},
    {67, "KSourceCOMBINELikePoint", "拼合点"},
    {68, "KHeyePointSource", "荷叶边控制点"},
    {69, "KHeyeCurveParallelPointSource", "垂直曲线交点"},
    {70, "KPALConerSource", "平行点"},
    {71, "KCurveLengthMovePoint", "移动点"},
    {72, "KCurveLengthOtherPoint", "移动点"},
    {81, "KSourcePleatePoint", "省点"},
    {82, "KSourcePleateCBPoint", "修正B点"},
    {83, "KSourcePleateCEPoint", "修正尾点"},
    {84, "KCurvePleateVertPointSource", "垂直延长交点"},
    {85, "KSourcePleateVertPoint", "垂直延长交点"},
    {86, "KSourceHalfSectorPoint", "扇面展开点"},
};

TEST(KSNameSpaceTable, EveryIdWithItsClassAndName) {
    // The size check guards the table itself: adding or dropping a row without updating 65 fails
    // here, before the factory is asked.
    ASSERT_EQ(std::size(kTable), 65u);
    // Index the rows by id so the sweep below can tell a listed id from a gap in one lookup. The
    // ids are distinct, so no row overwrites another.
    std::map<int, const FactoryRow*> rows;
    for (const FactoryRow& row : kTable) {
        rows[row.id] = &row;
    }
    KSNameSpace factory;
    // The sweep covers -1, 0 and every unused id up to 100 (1, 12 to 15, 32, 33, 42, 43, 48, 51 to
    // 53, 73 to 80, 87 to 100). Negative and unused ids must both be refused.
    for (int id = -1; id <= 100; ++id) {
        std::unique_ptr<KSource> rule = factory.CreateSource(id);
        const auto it = rows.find(id);
        if (it == rows.end()) {
            // A gap must give a null pointer, not some default rule.
            EXPECT_FALSE(rule) << id;
            continue;
        }
        const FactoryRow& row = *it->second;
        // ASSERT so that a null rule ends the test before the dereferences below.
        ASSERT_TRUE(rule) << id;
        EXPECT_EQ(rule->GetSourceID(), id);
        EXPECT_STREQ(rule->GetRuntimeClass()->className, row.className) << id;
        EXPECT_EQ(rule->GetSourceName(), row.name) << id;
        // A freshly created rule holds no destinations, sources, data, constant data or extra
        // items. The six counts are summed, so any single nonzero count fails.
        EXPECT_EQ(rule->GetDestCount() + rule->GetSrcCount() + rule->GetDataCount() +
                      rule->GetConstDataCount() + rule->GetExtraSrcCount() +
                      rule->GetExtraDataCount(),
                  0)
            << id;
    }
    // The built-in rules come from the base factory.
    for (int id = 1001; id <= 1008; ++id) {
        // Each of 1001 to 1008 must exist and keep its id. 1009, just past that range, must not
        // exist.
        std::unique_ptr<KSource> rule = factory.CreateSource(id);
        ASSERT_TRUE(rule) << id;
        EXPECT_EQ(rule->GetSourceID(), id);
    }
    // Only 1006 is also checked by class name. The temporary unique_ptr frees the rule at the end
    // of the statement.
    EXPECT_STREQ(factory.CreateSource(1006)->GetRuntimeClass()->className, "KCurveSource");
    EXPECT_FALSE(factory.CreateSource(1009));
}

// Where a rule's destination stands: a point's place, a label's points and
// text, a measurement's value.
std::pair<std::vector<double>, std::string> Where(const KObject* dest) {
    // The casts are tried in order and the first match wins. An unknown kind gives an empty vector
    // and "?", so two unknown destinations still compare equal.
    if (const auto* point = dynamic_cast<const KPoint*>(dest)) {
        return {{point->x, point->y}, ""};
    }
    if (const auto* label = dynamic_cast<const KFormula*>(dest)) {
        // GetDefiningPoints fills three x and three y entries. They are flattened as x0, y0, x1,
        // y1, x2, y2 so one vector comparison covers all three points.
        double x[3], y[3];
        label->GetDefiningPoints(x, y);
        return {{x[0], y[0], x[1], y[1], x[2], y[2]}, label->GetFormulaText()};
    }
    if (const auto* measure = dynamic_cast<const KMeasureData*>(dest)) {
        // A measurement contributes only its value, in a one-element vector.
        return {{measure->GetData().GetValue()}, ""};
    }
    return {{}, "?"};
}

TEST(LibraryTables, EveryRuleSurvivesSaveAndLoadThroughTheChain) {
    KLibraryTables original;
    // CreateAll runs twice on the original tables, and only then are the bytes taken. The loaded
    // tables below get a single pass.
    KLibraryTables::CreateAll(original.GetTables());
    KLibraryTables::CreateAll(original.GetTables());
    // These bytes are the reference: the final check expects a resave of the loaded tables to
    // reproduce them exactly.
    const std::string bytes = original.Bytes();

    // The chain holds the library factory, and loading resolves each stored rule id through it.
    KChainNameSpace chain;
    chain.AddNameSpace(std::make_unique<KSNameSpace>());
    KFile in(bytes);
    KReadData data;
    KTableFile::Tables loaded;
    // data receives what the loader read. loaded receives the rebuilt tables.
    ASSERT_TRUE(KTableFile::Load(&in, chain, data, loaded));
    const auto& before = original.GetTables().rules;
    // Rules come back in saved order, so index i pairs each loaded rule with its original.
    ASSERT_EQ(loaded.rules.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const KSource& a = *before[i];
        const KSource& b = *loaded.rules[i];
        // ASSERT on the id because the remaining comparisons only make sense between rules of the
        // same kind.
        ASSERT_EQ(b.GetSourceID(), a.GetSourceID()) << i;
        EXPECT_STREQ(b.GetRuntimeClass()->className, a.GetRuntimeClass()->className);
        EXPECT_EQ(b.GetSourceName(), a.GetSourceName()) << a.GetSourceID();
        EXPECT_EQ(b.GetSrcCount(), a.GetSrcCount()) << a.GetSourceID();
        EXPECT_EQ(b.GetDataCount(), a.GetDataCount()) << a.GetSourceID();
        // ASSERT the count before indexing both rules' constant data by k.
        ASSERT_EQ(b.GetConstDataCount(), a.GetConstDataCount()) << a.GetSourceID();
        for (int k = 0; k < a.GetConstDataCount(); ++k) {
            EXPECT_EQ(b.GetAtConstData(k)->GetValue(), a.GetAtConstData(k)->GetValue());
            EXPECT_EQ(b.GetAtConstData(k)->GetDataType(), a.GetAtConstData(k)->GetDataType());
        }
    }
    // Recomputing puts every destination back where it was.
    KLibraryTables::CreateAll(loaded);
    for (size_t i = 0; i < before.size(); ++i) {
        // The vectors of doubles compare with ==, so recomputation must reproduce the coordinates
        // exactly, not merely closely.
        EXPECT_EQ(Where(loaded.rules[i]->GetAtDest(0)), Where(before[i]->GetAtDest(0)))
            << before[i]->GetSourceID() << " " << before[i]->GetSourceName();
    }
    KFile again;
    KReadData saved;
    // Collect gathers the loaded tables into a fresh KReadData. Saving it must then give the
    // original bytes, which shows nothing was lost or reordered on the way.
    KTableFile::Collect(loaded, saved);
    ASSERT_TRUE(KTableFile::Save(&again, saved));
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(LibraryTables, EveryIdOfThisLibraryHasARuleInTheTables) {
    KLibraryTables tables;
    // One flag per id from 0 to 100. Ids outside that range, such as the built-in 1001 to 1008,
    // are skipped rather than indexed out of range.
    std::vector<bool> seen(101, false);
    for (const auto& rule : tables.GetTables().rules) {
        const long id = rule->GetSourceID();
        if (id >= 0 && id <= 100) {
            seen[static_cast<size_t>(id)] = true;
        }
    }
    for (const FactoryRow& row : kTable) {
        // Every factory row needs at least one rule in the library tables. The reverse direction
        // is not checked.
        EXPECT_TRUE(seen[static_cast<size_t>(row.id)]) << row.id;
    }
}

// The construction lines of one rule of each family, for a person to look
// at: a point on a curve at a distance, a turned line to a curve, an oval
// point, a measurement and a dart point.
TEST(LibraryTables, ConstructionLinesOfTheCurveFamilies) {
    rulescene::Scene s;
    auto point = [&](double x, double y) { return s.P(x, y); };
    auto curve = [&](std::vector<double> xs, std::vector<double> ys) {
        return s.Curve(std::move(xs), std::move(ys));
    };
    // Each value is owned through a unique_ptr in the scene's values list. The raw pointer
    // returned stays valid while s lives, even when the vector grows.
    auto value = [&](double v, KDataTypeEnum type) {
        s.values.push_back(std::make_unique<KData>("长度", type));
        s.values.back()->InitValue(v, 1);
        return s.values.back().get();
    };
    std::vector<std::unique_ptr<KSource>> rules;
    KPolyline* wave = curve({10, 40, 70, 100}, {60, 20, 60, 20});
    rules.push_back(std::make_unique<KCurveRadianPointSource>(point(0, 0), point(30, 80), wave,
                                                              value(0, kDataLength)));
    // The length is set to 35 through the rule's own first data slot after construction, replacing
    // the 0 given to value.
    rules.back()->GetAtData(0)->InitValue(35, 1);
    KPolyline* arc = curve({110, 190}, {20, 60});
    rules.push_back(std::make_unique<KCurveRotatePointSource>(point(0, 0), arc, point(120, 90),
                                                              point(190, 90), value(30, kDataAngle)));
    // Likewise the angle is set to 30 through the rule's data slot.
    rules.back()->GetAtData(0)->InitValue(30, 1);
    rules.push_back(std::make_unique<KCirclePointSource>(point(0, 0), point(60, 150), point(30, 120),
                                                         point(30, 150), 0.8));
    KMeasureData measure(kDataLength);
    // The measurement rule writes into the local measure.
    rules.push_back(std::make_unique<KMeasureDataSource>(&measure, point(100, 120), point(190, 120)));
    rules.push_back(std::make_unique<KSourcePleatePoint>(point(0, 0), point(110, 190), point(140, 140),
                                                         point(170, 190), point(140, 140),
                                                         point(170, 190), point(195, 185)));
    // Each rule places its destinations before drawing. The return values are not checked here.
    for (auto& rule : rules) {
        rule->Create();
    }
    // 200 by 200 pixels, which matches the coordinates used above, all within 0 to 200.
    KSurface surface(200, 200);
    rulescene::DrawSelected(surface, rules);
    // The picture is written to the test output directory for a person to inspect.
    EXPECT_TRUE(surface.SavePng((TestOutputDir() / "rules_curve_construction_lines.png").string()));
    // More than 200 pixels of pure red are required, so a blank or unselected drawing fails.
    EXPECT_GT(rulescene::CountColor(surface, KRgb(255, 0, 0)), 200);
}

}  // namespace
