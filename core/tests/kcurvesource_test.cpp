#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/testing/pixel_canvas.h"
#include "core/testing/rules_test_support.h"

#include "core/model/registry/kpropertytable.h"

using rules_test::Drawing;

namespace {

// A tolerance below 0 keeps every sample through the flattening.
constexpr double kKeepAll = -1;

// Builds a curve rule over points at the coordinates with the types.
struct Curve {
    Drawing drawing;
    KPolyline* curve = nullptr;
    KCurveSource* rule = nullptr;
    std::vector<KPoint*> points;

    Curve(const std::vector<std::pair<double, double>>& at, const std::vector<double>& types) {
        curve = drawing.Add<KPolyline>();
        rule = drawing.Add<KCurveSource>(curve);
        for (size_t i = 0; i < at.size(); ++i) {
            points.push_back(drawing.Add<KPoint>(at[i].first, at[i].second));
            rule->Add(points.back(), types[i]);
        }
    }
    std::vector<double> Types() const {
        std::vector<double> types;
        for (int i = 0; i < rule->GetPointSize(); ++i) {
            types.push_back(rule->GetAtType(i));
        }
        return types;
    }
    bool Passes(double x, double y) const {
        for (size_t i = 0; i < curve->m_x.size(); ++i) {
            if (curve->m_x[i] == x && curve->m_y[i] == y) {
                return true;
            }
        }
        return false;
    }
};

TEST(KCurveSource, SplineSamplesEveryUnitNearPointsAndEveryEightBetween) {
    // Straight and evenly spaced, so the spline's samples lie at x = s.
    std::vector<double> x{0, 35, 70}, y{0, 0, 0};
    std::vector<double> X, Y;
    KCurveSource::CreateCurve(x, y, false, 0, 0, false, 0, 0, X, Y, kKeepAll);
    std::vector<double> interval;
    for (int s = 0; s <= 10; ++s) {
        interval.push_back(s);
    }
    interval.insert(interval.end(), {18, 26});
    for (int s = 27; s <= 35; ++s) {
        interval.push_back(s);
    }
    std::vector<double> expected = interval;
    for (double s : interval) {
        expected.push_back(35 + s);
    }
    expected.push_back(70);
    ASSERT_EQ(X.size(), expected.size());
    for (size_t i = 0; i < X.size(); ++i) {
        EXPECT_NEAR(X[i], expected[i], 1e-9) << i;
        EXPECT_NEAR(Y[i], 0, 1e-9) << i;
    }
}

TEST(KCurveSource, SplineEdgeCases) {
    std::vector<double> X, Y;
    // Two points: exactly those; duplicates go first.
    std::vector<double> x{3, 3, 9}, y{4, 4, 1};
    KCurveSource::CreateCurve(x, y, false, 0, 0, false, 0, 0, X, Y, 0.08);
    EXPECT_EQ(X, (std::vector<double>{3, 9}));
    EXPECT_EQ(x.size(), 2u);  // removed from the caller's arrays
    // One point left after duplicates: nothing.
    X.clear();
    Y.clear();
    std::vector<double> same{5, 5}, sameY{5, 5};
    KCurveSource::CreateCurve(same, sameY, false, 0, 0, false, 0, 0, X, Y, 0.08);
    EXPECT_TRUE(X.empty());
    // A closed spline is opened at its end by half a unit.
    std::vector<double> cx{0, 50, 0, 0}, cy{0, 50, 100, 0};
    KCurveSource::CreateCurve(cx, cy, false, 0, 0, false, 0, 0, X, Y, 0.08);
    EXPECT_EQ(X.back(), 0.5);
    EXPECT_EQ(Y.back(), 0.5);
    EXPECT_EQ(cx.back(), 0.5);
}

TEST(KCurveSource, BezierSegmentStopsAtNinetyFiveHundredths) {
    const double x[] = {0, 50, 100}, y[] = {0, 100, 0};
    std::vector<double> X, Y;
    KCurveSource::CreateBezier(x, y, 1.0, X, Y, kKeepAll);
    ASSERT_EQ(X.size(), 20u);
    // With weight 1 this quadratic has x = 100 t and y = 200 t (1 - t).
    EXPECT_NEAR(X.back(), 95, 1e-9);
    EXPECT_NEAR(Y.back(), 200 * 0.95 * 0.05, 1e-9);
    EXPECT_NEAR(X[10], 50, 1e-9);
    // A heavier weight pulls the middle towards the control point.
    std::vector<double> HX, HY;
    KCurveSource::CreateBezier(x, y, 3.0, HX, HY, kKeepAll);
    EXPECT_GT(HY[10], Y[10]);

    // A chain of four control points: two segments meeting at the midpoint
    // of the inner control leg.
    const double cx[] = {0, 0, 100, 100}, cy[] = {0, 100, 100, 0};
    const double w[] = {1, 1};
    std::vector<double> CX, CY;
    KCurveSource::CreateBezier(cx, cy, w, CX, CY, kKeepAll);
    ASSERT_EQ(CX.size(), 40u);
    EXPECT_EQ(CX[20], 50);
    EXPECT_EQ(CY[20], 100);
}

struct BuildCase {
    const char* name;
    std::vector<std::pair<double, double>> at;
    std::vector<double> types;
    std::vector<double> typesAfter;
};

TEST(KCurveSource, ConstructionWalksRunsOfEqualKind) {
    const BuildCase cases[] = {
        {"single spline keeps its types", {{0, 0}, {100, 100}, {200, 0}}, {-1, -1, -1},
         {-1, -1, -1}},
        {"run path makes the ends corners", {{0, 0}, {100, 100}, {200, 0}}, {5, 0, -1},
         {0, 0, 0}},
        {"Bezier", {{0, 0}, {50, 100}, {100, 0}}, {0, 1, 0}, {0, 1, 0}},
    };
    for (const BuildCase& c : cases) {
        Curve curve(c.at, c.types);
        EXPECT_EQ(curve.rule->Create(), 1) << c.name;
        EXPECT_EQ(curve.Types(), c.typesAfter) << c.name;
        EXPECT_TRUE(curve.Passes(c.at.front().first, c.at.front().second)) << c.name;
        EXPECT_TRUE(curve.Passes(c.at.back().first, c.at.back().second)) << c.name;
    }

    // The plain quadratic: P0, the flattened samples up to 0.95, then P2.
    Curve bezier({{0, 0}, {50, 100}, {100, 0}}, {0, 1, 0});
    bezier.rule->Create();
    const double x[] = {0, 50, 100}, y[] = {0, 100, 0};
    std::vector<double> X, Y;
    KCurveSource::CreateBezier(x, y, 1.0, X, Y, KCurveSource::kFlatTolerance);
    X.push_back(100);
    Y.push_back(0);
    EXPECT_EQ(bezier.curve->m_x, X);
    EXPECT_EQ(bezier.curve->m_y, Y);
}

TEST(KCurveSource, SplineRunsBesideBezierRuns) {
    // One spline point after a Bezier control point, before a corner: the
    // straight piece P2, P3.
    Curve arc({{0, 0}, {50, 100}, {100, 100}, {150, 0}}, {0, 2, -1, 0});
    arc.rule->Create();
    const auto& X = arc.curve->m_x;
    ASSERT_GE(X.size(), 3u);
    EXPECT_EQ(X[X.size() - 2], 100);
    EXPECT_EQ(X.back(), 150);

    // Two spline points between Bezier runs add nothing: P2 is skipped and the
    // second Bezier run starts at P3.
    Curve gap({{0, 0}, {50, 100}, {100, 120}, {150, 120}, {200, 100}, {250, 0}},
              {0, 1, -1, -1, 1, 0});
    gap.rule->Create();
    EXPECT_FALSE(gap.Passes(100, 120));
    EXPECT_TRUE(gap.Passes(150, 120));
    EXPECT_EQ(gap.rule->GetSegmentType(2), 0);
}

TEST(KCurveSource, TwoPointsGiveTheirChordOrNothing) {
    Curve distinct({{0, 0}, {10, 5}}, {1, -1});
    EXPECT_EQ(distinct.rule->Create(), 1);
    EXPECT_EQ(distinct.curve->m_x, (std::vector<double>{0, 10}));
    Curve same({{3, 3}, {3, 3}}, {0, 0});
    EXPECT_EQ(same.rule->Create(), 1);
    EXPECT_TRUE(same.curve->m_x.empty());
    Curve lonely({{3, 3}}, {0});
    EXPECT_EQ(lonely.rule->Create(), 0);

    // A curve whose last point repeats its first keeps its points in place
    // and ends half a unit off.
    Curve closed({{0, 0}, {50, 50}, {0, 100}, {0, 0}}, {0, -1, -1, 0});
    closed.rule->Create();
    EXPECT_EQ(closed.curve->m_x.back(), 0.5);
    EXPECT_EQ(closed.points.back()->x, 0);
}

TEST(KCurveSource, HeadAndTailCutTheCurve) {
    Curve cut({{0, 0}, {100, 0}}, {0, 0});
    KPoint head(20, 5), tail(60, -5);
    cut.rule->SetLinkObject(&head, &tail);
    EXPECT_EQ(cut.rule->GetHeadPoint(), &head);
    EXPECT_EQ(cut.rule->GetLinkCurve(), nullptr);
    cut.rule->Create();
    EXPECT_EQ(cut.curve->m_x, (std::vector<double>{20, 60}));
    EXPECT_EQ(cut.curve->m_y, (std::vector<double>{0, 0}));
}

TEST(KCurveSource, PointListTypesAndLinks) {
    Curve curve({}, {});
    KPoint p, q;
    curve.rule->Add(&p, -1);
    curve.rule->Add(&p, -1);
    EXPECT_EQ(curve.rule->GetPointSize(), 1);
    curve.rule->Add(&q, 0);
    curve.rule->Add(&p, 0);
    EXPECT_EQ(curve.rule->GetPointSize(), 3);
    EXPECT_EQ(curve.rule->GetAtConstData(0)->GetDataName(), "点的类型");
    EXPECT_EQ(curve.rule->GetAtConstData(0)->GetDataType(), kDataGeneric);
    EXPECT_EQ(curve.rule->FindPoint(&q), 1);

    EXPECT_EQ(curve.rule->GetCurveType(), kCurvePlain);
    curve.rule->SetCurveType(kCurveWholeCopy);
    curve.rule->SetCurveType(kCurvePartCopy);
    EXPECT_EQ(curve.rule->GetConstDataCount(), 4);
    EXPECT_EQ(curve.rule->GetCurveType(), kCurvePartCopy);
    curve.rule->InsertAt(1, &q, 1);
    curve.rule->RemoveAt(0);
    EXPECT_EQ(curve.rule->GetCurveType(), kCurvePartCopy);  // still last
    EXPECT_EQ(curve.rule->GetAtType(0), 1);

    // Corner -> spline point -> Bezier control point -> corner.
    curve.rule->SetAtType(1, 0);
    std::vector<double> cycle;
    for (int i = 0; i < 3; ++i) {
        curve.rule->ReverseType(1);
        cycle.push_back(curve.rule->GetAtType(1));
    }
    EXPECT_EQ(cycle, (std::vector<double>{-1, 1, 0}));
    curve.rule->SetBesizerW(1, 2.5);
    EXPECT_EQ(curve.rule->GetBesizerW(1), 2.5);

    KPolyline link;
    KPoint head, tail;
    curve.rule->SetLinkObject(&link, &head, &tail);
    EXPECT_EQ(curve.rule->GetLinkCurve(), &link);
    EXPECT_EQ(curve.rule->GetHeadPoint(), &head);
    EXPECT_EQ(curve.rule->GetTailPoint(), &tail);
    curve.rule->SetLinkObject(&link, &head, nullptr);
    EXPECT_EQ(curve.rule->GetExtraSrcCount(), 1);
    EXPECT_EQ(curve.rule->GetHeadPoint(), nullptr);

    curve.rule->RemoveAll();
    EXPECT_EQ(curve.rule->GetPointSize(), 0);
    EXPECT_EQ(curve.rule->GetConstDataCount(), 0);
}

// Key points A and B with a free point F between them that keeps its place
// relative to them: the curve A, F, B bulges through F.
struct FreeCurve : Curve {
    KPoint* a;
    KPoint* f;
    KPoint* b;
    KCurveFreePointSource* free;
    FreeCurve() : Curve({{0, 0}, {50, 20}, {100, 0}}, {0, -1, 0}) {
        a = points[0];
        f = points[1];
        b = points[2];
        drawing.Add<KSourceEmptyPoint>(a);
        drawing.Add<KSourceEmptyPoint>(b);
        free = drawing.Add<KCurveFreePointSource>(f, a, b);
        rule->Create();
    }
    KData* FixLength(double target, double on = 1) {
        auto* fixed = drawing.Add<KData>("定长", kDataGeneric);
        fixed->InitValue(on, 1);
        auto* length = drawing.Add<KData>("定长", kDataLength);
        length->InitValue(target, 1);
        rule->AddData(fixed);
        rule->AddData(length);
        return length;
    }
};

TEST(KCurveSource, KeyPointsAroundFreePoints) {
    FreeCurve curve;
    EXPECT_EQ(curve.rule->IsKeyPoint(0), 1);
    EXPECT_EQ(curve.rule->IsFreePoint(1), 1);
    KPoint* before = nullptr;
    KPoint* after = nullptr;
    curve.rule->GetPortPoint(1, &before, &after);
    EXPECT_EQ(before, curve.a);
    EXPECT_EQ(after, curve.b);
    curve.rule->GetPortPoint(0, &before, &after);
    EXPECT_EQ(before, curve.a);  // none before: the first point

    // Only free points: the first and the last point.
    Curve loose({{0, 0}, {50, 20}, {100, 0}}, {0, -1, 0});
    KPoint left(-10, 0), right(110, 0);
    std::vector<std::unique_ptr<KCurveFreePointSource>> frees;
    for (KPoint* point : loose.points) {
        frees.push_back(std::make_unique<KCurveFreePointSource>(point, &left, &right));
    }
    loose.rule->GetPortPoint(1, &before, &after);
    EXPECT_EQ(before, loose.points.front());
    EXPECT_EQ(after, loose.points.back());

    // Without a curve type nothing is set; a copy mirrored about a line
    // stores the across ratio negated.
    curve.rule->SetFreePointData(1, 0.3, 0.2, nullptr);
    double along = 0, across = 0;
    curve.free->GetData(along, across);
    EXPECT_DOUBLE_EQ(along, 0.5);
    EXPECT_DOUBLE_EQ(across, -0.2);
    curve.rule->SetCurveType(kCurveMirrorLine);
    curve.rule->SetFreePointData(1, 0.3, 0.2, nullptr);
    curve.free->GetData(along, across);
    EXPECT_EQ(along, 0.3);
    EXPECT_EQ(across, -0.2);
    curve.rule->SetFreePointData(0, 0.9, 0.9, nullptr);  // not a free point
    curve.free->GetData(along, across);
    EXPECT_EQ(along, 0.3);
}

TEST(KCurveSource, FixedLengthBendsTheCurveUntilItFits) {
    for (double target : {130.0, 102.0}) {
        FreeCurve curve;
        curve.FixLength(target);
        EXPECT_EQ(curve.rule->Create(), 1) << target;
        EXPECT_NEAR(curve.curve->GetLength(), target, 0.1) << target;
        EXPECT_TRUE(curve.Passes(curve.f->x, curve.f->y));
    }

    // Out of reach: 51 rounds, then the free point goes back.
    FreeCurve far;
    far.FixLength(100000);
    const double y = far.f->y;
    const std::vector<double> before = far.curve->m_y;
    EXPECT_EQ(far.rule->Create(), 0);
    EXPECT_EQ(far.f->y, y);
    EXPECT_EQ(far.curve->m_y, before);

    // No free point: nothing can change the length.
    Curve plain({{0, 0}, {50, 20}, {100, 0}}, {0, -1, 0});
    KData fixed, length(kDataLength);
    fixed.InitValue(1, 1);
    length.InitValue(200, 1);
    plain.rule->AddData(&fixed);
    plain.rule->AddData(&length);
    EXPECT_EQ(plain.rule->Create(), 0);
    EXPECT_EQ(plain.rule->CreateDingChang(plain.curve, 5, 5, 0.1), 1);

    // Switched off, or a linked copy: built once, never adjusted.
    FreeCurve off;
    off.FixLength(130, 0);
    const double natural = off.curve->GetLength();
    EXPECT_EQ(off.rule->Create(), 1);
    EXPECT_EQ(off.curve->GetLength(), natural);
    FreeCurve copy;
    copy.FixLength(130);
    copy.rule->SetCurveType(kCurveMoved);
    EXPECT_EQ(copy.rule->Create(), 1);
    EXPECT_EQ(copy.curve->GetLength(), natural);
}

TEST(KCurveSource, FixedLengthRows) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    FreeCurve plain;
    ASSERT_EQ(plain.rule->Selected(-1), 1);
    EXPECT_EQ(table->GetAtPropertyGroup(0)->GetPopertyCount(), 1);

    FreeCurve fixed;
    fixed.FixLength(130, 0);
    ASSERT_EQ(fixed.rule->Selected(-1), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(1);
    ASSERT_EQ(group->GetPopertyCount(), 3);
    EXPECT_EQ(group->GetSource(), fixed.curve);
    EXPECT_EQ(group->GetAtPoperty(1)->GetName(), "定长");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "否");
    EXPECT_EQ(group->GetAtPoperty(1)->GetDropCount(), 2);
    EXPECT_EQ(group->GetAtPoperty(2)->GetValueType(), kDataLength);
    EXPECT_EQ(group->GetAtPoperty(2)->GetValue(), "130");

    group->GetAtPoperty(1)->SetValue("是");
    EXPECT_EQ(fixed.rule->PropertyChanged(1, 1, -1), 1);
    EXPECT_EQ(fixed.rule->GetAtData(0)->GetValue(), 1);
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "是");
    EXPECT_EQ(fixed.rule->PropertyChanged(1, 1, -1), 0);  // already on

    group->GetAtPoperty(2)->SetValue("140");
    EXPECT_EQ(fixed.rule->PropertyChanged(1, 2, -1), 1);
    EXPECT_EQ(fixed.rule->GetAtData(1)->GetValue(), 140);
    EXPECT_EQ(plain.rule->PropertyChanged(0, 0, -1), 0);
    table->Empty();
}

// Switch and curve type are read as whole numbers; a loaded file can hold
// anything there.
TEST(KCurveSource, StoredNumbersBeyondIntAreReadSafely) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double stored;
        bool adjusts;         // the fixed-length switch counts as on
        const char* shown;    // the switch's row
        EnumCurveType type;
    };
    const Case cases[] = {
        {std::nan(""), false, "否", kCurvePlain},
        {1e300, true, "", static_cast<EnumCurveType>(std::numeric_limits<int>::max())},
        {-inf, true, "", static_cast<EnumCurveType>(std::numeric_limits<int>::min())},
        {0.75, false, "否", kCurvePlain},
    };
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    for (const Case& c : cases) {
        FreeCurve curve;
        const double natural = curve.curve->GetLength();
        curve.FixLength(130);
        curve.rule->GetAtData(0)->SetUnsignedValue(c.stored);
        EXPECT_EQ(curve.rule->Create(), 1) << c.stored;
        EXPECT_EQ(curve.curve->GetLength() != natural, c.adjusts) << c.stored;
        table->Empty();
        ASSERT_EQ(curve.rule->Selected(-1), 1);
        EXPECT_EQ(table->GetAtPropertyGroup(0)->GetAtPoperty(1)->GetValue(), c.shown);

        curve.rule->SetCurveType(kCurvePlain);
        curve.rule->GetAtConstData(curve.rule->GetConstDataCount() - 1)->SetUnsignedValue(c.stored);
        EXPECT_EQ(curve.rule->GetCurveType(), c.type) << c.stored;
        curve.rule->SetFreePointData(1, 0.3, 0.2, nullptr);
    }
    table->Empty();
}

TEST(KCurveSource, FreePointsFollowTheirKeyPoints) {
    FreeCurve curve;
    curve.b->Move(0, 100);
    curve.a->Move(0, 100);
    curve.drawing.Recompute();  // the free point first, then the curve
    curve.rule->Create();
    EXPECT_NEAR(curve.f->x, 50, 1e-9);
    EXPECT_NEAR(curve.f->y, 120, 1e-9);
    EXPECT_TRUE(curve.Passes(curve.f->x, curve.f->y) || curve.curve->PtInLine(50, 120));
    EXPECT_EQ(curve.curve->m_y.front(), 100);
}

struct SegmentCase {
    std::vector<double> types;
    std::vector<int> kinds;  // per segment, one more for the index past the end
};

TEST(KCurveSource, SegmentsTakeTheKindOfTheirRun) {
    const SegmentCase cases[] = {
        {{0, 0, 0}, {1, 1, 0}},
        {{0, 1, 0}, {3, 3, 0}},
        {{0, -1, -1, 0}, {2, 2, 2, 0}},
        {{0, 1, -1, -1, 1, 0}, {3, 3, 0, 3, 3, 0}},
        {{0, 2, -1, 0}, {3, 3, 2, 0}},
        {{-1, 1, 2}, {3, 3, 0}},  // the ends count as corners whatever they hold
    };
    for (const SegmentCase& c : cases) {
        std::vector<std::pair<double, double>> at;
        for (size_t i = 0; i < c.types.size(); ++i) {
            at.push_back({i * 50.0, (i % 2) * 80.0});
        }
        Curve curve(at, c.types);
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_EQ(curve.rule->GetSegmentType(static_cast<int>(k)), c.kinds[k])
                << "segment " << k << " of " << c.types.size() << " points";
        }
        EXPECT_EQ(curve.Types(), c.types);  // a query stores nothing
    }
}

TEST(KCurveSource, SegmentPiecesAndHits) {
    Curve curve({{0, 0}, {50, 100}, {100, 0}, {200, 0}}, {0, 1, 0, 0});
    curve.rule->Create();
    // The Bezier run claims the piece before its control point without
    // building it.
    KPolyline piece;
    EXPECT_EQ(curve.rule->PtOnSegment(200, 0), -4);
    EXPECT_EQ(curve.rule->PtOnSegment(150, 0), 3);
    EXPECT_EQ(curve.rule->PtOnSegment(150, 1), 0);
    const double onBezier = 200 * 0.5 * 0.5;
    EXPECT_EQ(curve.rule->PtOnSegment(50, onBezier), 2);

    PixelCanvas canvas(10, 10, KDC::kDefaultScale);
    EXPECT_EQ(curve.rule->PtOnSegment(&canvas.dc, 150, 3), 3);
    EXPECT_EQ(curve.rule->PtOnSegment(&canvas.dc, 0, 0), -1);

    // Interval 0 of a spline through three points, sampled every 6.
    std::vector<double> x{0, 30, 60}, y{0, 0, 0}, X, Y;
    KCurveSource::CreateCurveSegment(x, y, false, 0, 0, false, 0, 0, 0, X, Y, kKeepAll);
    ASSERT_EQ(X.size(), 7u);
    EXPECT_NEAR(X[5], 30, 1e-9);
    EXPECT_EQ(X[6], 30);
}

TEST(KCurveSource, BezierWeightThroughAPoint) {
    const double px[] = {0, 50, 100}, py[] = {0, 100, 0};
    double t = -1, w = 7;
    KCurveSource::GetWt(t, w, px, py, 2, 50, 50);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(w, 1);
    // Almost at the control point the weight would be 100 or more: t is
    // stored, the weight kept.
    t = -1;
    w = 7;
    KCurveSource::GetWt(t, w, px, py, 2, 50, 99.5);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_EQ(w, 7);

    Curve curve({{0, 0}, {50, 100}, {100, 0}}, {0, 3, 0});
    curve.rule->ChangeBesizerW(1, 50, 50);
    EXPECT_DOUBLE_EQ(curve.rule->GetAtType(1), 1);
    curve.rule->ChangeBesizerW(0, 50, 80);  // a corner: nothing
    EXPECT_EQ(curve.rule->GetAtType(0), 0);
    curve.rule->Create();
    EXPECT_TRUE(curve.curve->PtInLine(50, 50));
}

TEST(KCurveSource, StandaloneCopyOfACutCurve) {
    Curve cut({{0, 0}, {100, 0}, {200, 0}}, {0, 0, 0});
    KPoint head(50, 3), tail(150, -3);
    cut.rule->SetLinkObject(&head, &tail);
    cut.rule->Create();
    KSource* previous = cut.curve->GetSource();

    auto standalone = KCurveSource::CreateSimulatorSource(cut.curve, 0.08);
    ASSERT_NE(standalone, nullptr);
    KCurveSource* rule = standalone->GetRule();
    EXPECT_EQ(cut.curve->GetSource(), rule);
    EXPECT_EQ(standalone->GetPrevious(), previous);
    ASSERT_EQ(rule->GetPointSize(), 3);
    EXPECT_EQ(rule->GetAtPoint(0)->x, 50);
    EXPECT_EQ(rule->GetAtPoint(1)->x, 100);
    EXPECT_EQ(rule->GetAtPoint(2)->x, 150);
    EXPECT_EQ(rule->GetAtType(1), 0);
    EXPECT_EQ(cut.curve->m_x, (std::vector<double>{50, 100, 150}));
    KCurveSource::DestorySimulatorSource(std::move(standalone));
    EXPECT_EQ(cut.curve->GetSource(), previous);

    // A tail that projects onto a vertex meets that vertex among the
    // samples: the two give one point.
    Curve longer({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {0, 0, 0, 0});
    KPoint onVertex(200, 4);
    longer.rule->SetLinkObject(&head, &onVertex);
    KSource* longerRule = longer.curve->GetSource();
    {
        auto guard = KCurveSource::CreateSimulatorSource(longer.curve, 0.08);
        ASSERT_NE(guard, nullptr);
        ASSERT_EQ(guard->GetRule()->GetPointSize(), 3);
        EXPECT_EQ(guard->GetRule()->GetAtPoint(0)->x, 50);
        EXPECT_EQ(guard->GetRule()->GetAtPoint(1)->x, 100);
        EXPECT_EQ(guard->GetRule()->GetAtPoint(2)->x, 200);
    }
    EXPECT_EQ(longer.curve->GetSource(), longerRule);  // the guard put it back

    // Head and tail on one segment: the two feet, both corners.
    KPoint near1(120, 1), near2(180, 1);
    cut.rule->SetLinkObject(&near1, &near2);
    standalone = KCurveSource::CreateSimulatorSource(cut.curve, 0.08);
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(standalone->GetRule()->GetPointSize(), 2);
    EXPECT_EQ(standalone->GetRule()->GetAtPoint(1)->x, 180);
    EXPECT_EQ(standalone->GetRule()->GetAtPoint(1)->y, 0);
    // A curve given another rule meanwhile keeps it.
    KCurveSource other(cut.curve);
    standalone.reset();
    EXPECT_EQ(cut.curve->GetSource(), &other);
    cut.curve->SetSource(previous);

    // The cut is the whole curve in reverse: points copied backwards with
    // their types.
    Curve bent({{0, 0}, {50, 80}, {100, 0}}, {0, -1, 0});
    KPoint start(100, 0), end(0, 0);
    bent.rule->SetLinkObject(&start, &end);
    previous = bent.curve->GetSource();
    standalone = KCurveSource::CreateSimulatorSource(bent.curve, 0.08);
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(standalone->GetRule()->GetAtPoint(0)->x, 100);
    EXPECT_EQ(standalone->GetRule()->GetAtType(1), -1);
    EXPECT_NE(standalone->GetRule()->GetAtPoint(1), bent.points[1]);
    standalone.reset();

    // A cut that changes nothing, or no cut at all: no standalone rule.
    KPoint first(0, 0), last(100, 0);
    bent.rule->SetLinkObject(&first, &last);
    EXPECT_EQ(KCurveSource::CreateSimulatorSource(bent.curve, 0.08), nullptr);
    bent.rule->SetLinkObject(nullptr);
    EXPECT_EQ(KCurveSource::CreateSimulatorSource(bent.curve, 0.08), nullptr);
    EXPECT_EQ(bent.curve->GetSource(), previous);
}

TEST(KCurveSource, DrawsTheCurveAndWhenSelectedItsLinkAndPoints) {
    // Key points A and B around a free point F; the curve copies a link
    // curve drawn below it.
    Curve curve({{10, 40}, {50, 20}, {90, 40}}, {0, -1, 0});
    KPoint *a = curve.points[0], *f = curve.points[1], *b = curve.points[2];
    curve.drawing.Add<KSourceEmptyPoint>(a);
    curve.drawing.Add<KCurveFreePointSource>(f, a, b);
    KPolyline link;
    rules_test::SetChain(link, {10, 90}, {70, 70});
    curve.rule->SetLinkObject(&link);
    curve.rule->Create();
    const KColorRef red = KRgb(255, 0, 0);

    auto draw = [&](bool selected) {
        auto canvas = std::make_unique<PixelCanvas>(100, 80, 1.0);
        canvas->dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
        if (selected) {
            curve.rule->DrawSelect(&canvas->dc);
        } else {
            curve.rule->Draw(&canvas->dc);
        }
        return canvas;
    };
    auto plain = draw(false);
    EXPECT_GT(plain->Inked(), 60);
    EXPECT_EQ(plain->Count(red), 0);
    EXPECT_EQ(plain->surface.GetPixel(50, 70), kColorWhite);

    auto selected = draw(true);
    EXPECT_EQ(selected->surface.GetPixel(50, 70), red);  // the link curve
    // The free point's cross, off the curve that runs level through it.
    EXPECT_EQ(selected->surface.GetPixel(50, 20 + 4), kColorBlack);
    EXPECT_EQ(plain->surface.GetPixel(50, 20 + 4), kColorWhite);
    // A hidden key point is not marked.
    const int marked = selected->Inked();
    b->SetVisible(0);
    EXPECT_LT(draw(true)->Inked(), marked);

    EXPECT_EQ(curve.rule->FindPoint(&plain->dc, 52, 21), f);
    EXPECT_EQ(curve.rule->FindPoint(&plain->dc, 70, 0), nullptr);
}

}  // namespace
