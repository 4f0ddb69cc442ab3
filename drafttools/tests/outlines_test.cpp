// Outline element lists, polygon splits, direction, and the dart and pleat
// corrections with their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "curve_scene.h"
#include "drafttools/tests/outline_check.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/kdartcorrection.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/outlines/koutlinesources.h"
#include "drafttools/outlines/kpolygonsplit.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "rules/copy/ksourcesympoint.h"
#include "rules/dart/ksourcepleatecbpoint.h"
#include "rules/dart/ksourcepleatecepoint.h"
#include "rules/dart/ksourcepleatepoint.h"

namespace {

// Builds pieces from explicit lists of outline members on top of CurveScene. Each test can set up
// exactly the element order it needs and read it back with Members.
class OutlinesTest : public CurveScene {
protected:
    // A piece whose clean outline rule has these members.
    KPattern* Piece(const std::vector<KObject*>& members) {
        // The layer takes ownership below, and the raw pointer returned stays usable for as long
        // as the layer keeps the piece.
        auto owned = std::make_unique<KPattern>();
        KPattern* piece = owned.get();
        piece->SetFrameTYPE(1);
        piece->SetDataFrame(data);
        piece->SetTopFrame(design);
        auto* outline = new KPolygon();
        piece->AddOutline(outline);
        // The rule is made over the polygon, so Create fills the polygon from the members in list
        // order before the piece takes the rule.
        auto* rule = new KOutlineSource(outline);
        for (KObject* member : members) {
            rule->Add(member);
        }
        rule->Create();
        piece->AddSource(rule);
        piece->SetCleanOutline(outline);
        layer.AddPattern(std::move(owned));
        return piece;
    }
    // Reads the members back from the clean outline's rule, in outline order.
    static std::vector<KObject*> Members(const KPattern* piece) {
        std::vector<KObject*> members;
        const KSource* rule = piece->GetCleanOutline()->GetSource();
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            members.push_back(rule->GetAtSrc(i));
        }
        return members;
    }
    // A straight curve from a to b through their midpoint, in the design.
    KPolyline* Straight(KPoint* a, KPoint* b) {
        // The midpoint key gives a three-point curve whose points all lie on segment ab.
        return Curve({a, Key((a->x + b->x) / 2, (a->y + b->y) / 2), b}, {0, -1, 0});
    }
    // The classic locale and 17 significant digits make the text use '.' and give back each double
    // exactly. The output is x,y pairs separated by spaces, as the check scripts read them.
    static std::string Coordinates(const KPolygon& polygon) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(17);
        for (size_t i = 0; i < polygon.m_x.size(); ++i) {
            out << polygon.m_x[i] << ',' << polygon.m_y[i] << ' ';
        }
        return out.str();
    }
    static KSource* RuleOfPoint(KObject* point) { return point->GetSource(); }
};

TEST_F(OutlinesTest, SplitsAndPartsOfAnElementList) {
    std::vector<KObject*> e;
    // The eight points zigzag, with x going 0, 10, ... 70 and y alternating 0 and 7, so no three
    // neighbours lie on a line.
    for (int i = 0; i < 8; ++i) {
        e.push_back(Key(i * 10, i % 2 * 7));
    }
    KPattern* piece = Piece(e);
    KPolygon* outline = piece->GetCleanOutline();
    auto range = [&](std::initializer_list<int> indexes) {
        std::vector<KObject*> out;
        for (int i : indexes) {
            out.push_back(e[static_cast<size_t>(i)]);
        }
        return out;
    };
    std::vector<KObject*> part;
    std::vector<KObject*> rest;
    // Either order of the split indexes gives the same two parts. Both parts include the elements
    // at the split indexes, and the rest wraps from 7 round to 0.
    for (auto [first, second] : {std::pair{2, 5}, std::pair{5, 2}}) {
        ASSERT_TRUE(SplitOutlineSources(outline, first, second, part, rest));
        EXPECT_EQ(part, range({2, 3, 4, 5}));
        EXPECT_EQ(rest, range({5, 6, 7, 0, 1, 2}));
    }
    // An index outside the list, the last one past it included.
    for (auto [first, second] : {std::pair{-1, 5}, std::pair{2, -1}, std::pair{2, 8}}) {
        // A refused split leaves both outputs empty.
        EXPECT_FALSE(SplitOutlineSources(outline, first, second, part, rest));
        EXPECT_TRUE(part.empty() && rest.empty());
    }

    struct Case {
        int a, b, c;
        bool result;
        std::vector<KObject*> expected;
    };
    // The part returned is the side that does not hold index c. With ends 2 and 5, c = 7 gives
    // 2..5 and c = 3 gives 5..2 round the end. A c equal to an end, or a equal to b, succeeds with
    // an empty part; a c outside 0..7 fails.
    const Case cases[] = {
        {2, 5, 7, true, range({2, 3, 4, 5})},
        {5, 2, 0, true, range({2, 3, 4, 5})},
        {2, 5, 3, true, range({5, 6, 7, 0, 1, 2})},
        {2, 5, 5, true, {}},
        {3, 3, 6, true, {}},
        {2, 5, -1, false, {}},
        {2, 5, 8, false, {}},
    };
    for (const Case& c : cases) {
        // Each case starts with the output prefilled, to show that it is replaced rather than
        // appended to.
        part = range({1});
        EXPECT_EQ(GetOutlinePartSources(outline, c.a, c.b, c.c, part), c.result) << c.c;
        EXPECT_EQ(part, c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(OutlinesTest, PointerArrayHelpers) {
    KObject* a = Key(0, 0);
    KObject* b = Key(1, 0);
    std::vector<KObject*> list{a, a, b, b, b, a, a};
    // Only neighbouring repeats collapse: a a b b b a a becomes a b a, the a's at the two ends
    // stay separate, and true reports that something was removed.
    EXPECT_TRUE(RemoveAdjacentDuplicates(list));
    EXPECT_EQ(list, (std::vector<KObject*>{a, b, a}));
    std::vector<KObject*> other{b};
    // The three elements of list are appended after other's own b.
    AppendPtrArray(other, list);
    EXPECT_EQ(other, (std::vector<KObject*>{b, a, b, a}));
    // The swap exchanges the contents, so list now holds four and other three.
    SwapPtrArrays(list, other);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(other.size(), 3u);

    KPattern* piece = Piece({a, a, b, a, a});
    // The same collapsing applied to a rule's members turns a a b a a into a b a.
    RemoveDuplicateOutlineSources(piece->GetCleanOutline()->GetSource());
    EXPECT_EQ(Members(piece), (std::vector<KObject*>{a, b, a}));
}

TEST_F(OutlinesTest, FillWalksEachCurveFromItsNearerEnd) {
    KPoint* p = Key(0, 0);
    KPoint* q = Key(100, 0);
    KPolyline backwards;
    backwards.m_x = {100, 50, 0};
    backwards.m_y = {0, -20, 0};
    KPolyline forwards;
    forwards.m_x = {100, 100};
    forwards.m_y = {0, 60};
    KPolyline single;
    single.m_x = {500};
    single.m_y = {500};
    KPolygon polygon;
    // The fill takes p, then walks the backwards curve from its end nearer p, giving (0,0),
    // (50,-20), (100,0). A point repeated at a join appears once, so q and the start of forwards
    // add nothing new. Forwards adds (100,60), and the one-vertex curve adds nothing.
    EXPECT_EQ(FillPolygonFromOutline(&polygon, {p, &backwards, q, &forwards, &single}), 1);
    EXPECT_EQ(polygon.m_x, (std::vector<double>{0, 50, 100, 100}));
    EXPECT_EQ(polygon.m_y, (std::vector<double>{0, -20, 0, 60}));
}

TEST_F(OutlinesTest, InsertPointIntoStraightSidesAndCurves) {
    KPoint* p1 = Key(0, 0);
    KPoint* p2 = Key(100, 0);
    KPoint* p3 = Key(100, 80);
    KPolyline* k = Straight(p1, p2);
    KOutlineList list({p1, k, p2, p3});
    KPoint* onCurve = Key(30, 0);
    // Inserting a point that lies on curve k returns 1 and splits the curve, so k appears on both
    // sides of the new point.
    EXPECT_EQ(list.InsertPoint(onCurve), 1);
    EXPECT_EQ(list.Elements(), (std::vector<KObject*>{p1, k, onCurve, k, p2, p3}));
    // Inserting the same point again returns 0 and adds nothing.
    EXPECT_EQ(list.InsertPoint(onCurve), 0);
    KPoint* onSide = Key(100, 30);
    // A point on the straight side p2-p3 returns 0, yet it is placed between them at index 5,
    // which grows the list to 7.
    EXPECT_EQ(list.InsertPoint(onSide), 0);
    EXPECT_EQ(list.Find(onSide), 5);
    // A point off the outline returns -1 and leaves the size at 7.
    EXPECT_EQ(list.InsertPoint(Key(50, 50)), -1);
    EXPECT_EQ(list.GetSize(), 7);

    int flag = -1;
    // After the inserts the list is p1, k, onCurve, k, p2, onSide, p3. (100, 80) is p3 itself, so
    // the result is index 6 with flag 0.
    EXPECT_EQ(list.FindSegment(100, 80, flag), 6);  // exactly a point
    EXPECT_EQ(flag, 0);
    // (100, 0) is p2, yet the search reports it as the end of the curve part starting at index 3,
    // with flag 1; (60, 0) inside that part gives the same result.
    EXPECT_EQ(list.FindSegment(100, 0, flag), 3);  // the end of the curve's part
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(list.FindSegment(60, 0, flag), 3);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(KOutlineList({p1}).FindSegment(0, 0, flag), -1);
    // A curve last in the list has no part to test.
    EXPECT_EQ(KOutlineList({p1, k}).FindSegment(30, 0, flag), -1);

    KPattern* piece = Piece({p1, k, p2, p3, p1});
    KObject* previous = nullptr;
    KObject* next = nullptr;
    // onCurve is not a member of this piece, but it lies on k, so both of its neighbours are k.
    ASSERT_EQ(FindOutlineNeighbours(piece->GetCleanOutline(), onCurve, previous, next), 1);
    EXPECT_EQ(previous, k);
    EXPECT_EQ(next, k);
    ASSERT_EQ(FindOutlineNeighbours(piece->GetCleanOutline(), p1, previous, next), 1);
    EXPECT_EQ(previous, p1);  // the closing repeat of the first point
    EXPECT_EQ(next, k);
    // A point off the outline and an empty polygon both give 0.
    EXPECT_EQ(FindOutlineNeighbours(piece->GetCleanOutline(), Key(50, 50), previous, next), 0);
    KPolygon bare;
    EXPECT_EQ(FindOutlineNeighbours(&bare, onCurve, previous, next), 0);
}

TEST_F(OutlinesTest, ClockwiseOutlinesAreReversedAndTheirCurvesRelinked) {
    KPoint* p0 = Key(0, 0);
    KPoint* p1 = Key(100, 0);
    KPoint* p2 = Key(100, 80);
    KPoint* p3 = Key(0, 80);
    KPolyline* top = Straight(p0, p1);
    KPolyline* master = Straight(p1, Key(100, 200));
    // right is a linked copy of master, which runs from p1 down to (100, 200).
    KPolyline* right = CreateLinkCopyCurve(design, master).AddTo(design);
    KPattern* clockwise = Piece({p0, top, p1, right, p2, p3, p0});
    const KPolygon* outline = clockwise->GetCleanOutline();
    // KMath::Direct gives 1 for this member order, which is the case NormalizeOutlineDirection
    // must reverse.
    ASSERT_EQ(KMath::Direct(outline->m_x.data(), outline->m_y.data(),
                            static_cast<int>(outline->m_x.size())),
              1);
    NormalizeOutlineDirection(clockwise->GetCleanOutline());
    // Reversal swaps each curve's head and tail and keeps a linked copy's link. top now runs from
    // p1 to p0, and right still links master, now headed at p2.
    EXPECT_EQ(Members(clockwise), (std::vector<KObject*>{p0, p3, p2, right, p1, top, p0}));
    EXPECT_EQ(RuleOf(top)->GetHeadPoint(), p1);
    EXPECT_EQ(RuleOf(top)->GetTailPoint(), p0);
    EXPECT_EQ(RuleOf(top)->GetLinkCurve(), nullptr);
    EXPECT_EQ(RuleOf(right)->GetLinkCurve(), master);
    EXPECT_EQ(RuleOf(right)->GetHeadPoint(), p2);
    EXPECT_EQ(outline->m_x[1], 0);  // created again: now through p3 first

    // Counterclockwise as displayed: left alone.
    KPattern* other = Piece({p0, p3, p2, p1, p0});
    NormalizeOutlineDirection(other->GetCleanOutline());
    EXPECT_EQ(Members(other), (std::vector<KObject*>{p0, p3, p2, p1, p0}));
}

TEST_F(OutlinesTest, SplitByLineAlongAnOwnEdgeIsRefused) {
    KPolygon outline;
    // The pentagon's corners are (0,0), (120,-10), (160,70), (90,130) and (-10,90).
    outline.m_x = {0, 120, 160, 90, -10};
    outline.m_y = {0, -10, 70, 130, 90};
    const size_t n = outline.m_x.size();
    // Each edge's two corners, picked either way round: no part has area.
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        for (const bool reversed : {false, true}) {
            const size_t a = reversed ? j : i;
            const size_t b = reversed ? i : j;
            double x1 = outline.m_x[a], y1 = outline.m_y[a];
            double x2 = outline.m_x[b], y2 = outline.m_y[b];
            KPolygon first;
            KPolygon second;
            // The line ends are passed by reference. On refusal they must come back unchanged, and
            // both parts must be empty.
            EXPECT_EQ(SplitPolygonByLine(first, second, outline, x1, y1, x2, y2), 0)
                << "edge " << i << (reversed ? " reversed" : "");
            EXPECT_TRUE(first.m_x.empty() && second.m_x.empty()) << "edge " << i;
            EXPECT_EQ(x1, outline.m_x[a]);
            EXPECT_EQ(y2, outline.m_y[b]);
        }
    }
}

TEST_F(OutlinesTest, SplitByLineAndByCurveGiveTwoPartsOfTheOutline) {
    KPolygon outline;
    outline.m_x = {0, 120, 160, 90, -10};
    outline.m_y = {0, -10, 70, 130, 90};
    // A line from (10,40) to (100,60), with both ends inside the pentagon.
    double x1 = 10, y1 = 40, x2 = 100, y2 = 60;
    KPolygon first;
    KPolygon second;
    ASSERT_EQ(SplitPolygonByLine(first, second, outline, x1, y1, x2, y2), 1);
    // After the split, PtIsIn gives 2 for the line's first end.
    EXPECT_NEAR(outline.PtIsIn(x1, y1), 2, 0);
    // The first part must come back closed, its last vertex repeating the first.
    EXPECT_EQ(first.m_x.front(), first.m_x.back());
    std::vector<std::pair<KPolygon, KPolygon>> splits{{first, second}};

    // A cut drawn from the last edge to an earlier one: reversed in place.
    KPolyline cut;
    // The cut runs from (-5,50), near the last edge, to (150,60), near edge 1, through two points
    // inside.
    cut.m_x = {-5, 40, 90, 150};
    cut.m_y = {50, 40, 90, 60};
    ASSERT_EQ(SplitPolygonByCurve(first, second, outline, cut), 1);
    EXPECT_EQ(cut.m_x.front(), 150);
    splits.emplace_back(first, second);

    // Refused: both crossings on one edge, a ray that misses, a cut of one point.
    x1 = 50, y1 = -10, x2 = 50, y2 = 10;
    EXPECT_EQ(SplitPolygonByLine(first, second, outline, x1, y1, x2, y2), 0);
    EXPECT_TRUE(first.m_x.empty() && second.m_x.empty());
    x1 = 300, y1 = 300, x2 = 400, y2 = 400;
    EXPECT_EQ(SplitPolygonByLine(first, second, outline, x1, y1, x2, y2), 0);
    KPolyline dot;
    dot.m_x = {10};
    dot.m_y = {10};
    EXPECT_EQ(SplitPolygonByCurve(first, second, outline, dot), 0);

    for (const auto& [a, b] : splits) {
        // The script compares each pair of parts with the outline. When python3 is missing, the
        // verdict is empty and the test is skipped.
        const std::string verdict = RunScript(
            __FILE__, "polygon_split_check.py",
            "'" + Coordinates(outline) + "' '" + Coordinates(a) + "' '" + Coordinates(b) + "'");
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
}

// Fixture for the dart tests: a 200 x 150 piece with corners p0 to p3, whose top is either
// straight or a curve, and leg ends a (80,0) and c (120,0) on the top edge. out receives the
// results of FindDartSideCurves.
class DartTest : public OutlinesTest {
protected:
    // A 200 x 150 piece whose top side is a straight curve.
    void BuildPiece(bool curvedTop) {
        p0 = Key(0, 0);
        p1 = Key(200, 0);
        p2 = Key(200, 150);
        p3 = Key(0, 150);
        top = curvedTop ? Straight(p0, p1) : nullptr;
        // With a curved top, the curve sits between p0 and p1 in the members.
        piece = curvedTop ? Piece({p0, top, p1, p2, p3, p0}) : Piece({p0, p1, p2, p3, p0});
        a = Key(80, 0);
        c = Key(120, 0);
    }
    // Returns -1 for a null object or one without a rule, and otherwise the rule's source id,
    // which the tests compare with each point kind's kSourceID.
    static long Id(KObject* object) {
        return object && object->GetSource() ? object->GetSource()->GetSourceID() : -1;
    }

    KPoint* p0 = nullptr;
    KPoint* p1 = nullptr;
    KPoint* p2 = nullptr;
    KPoint* p3 = nullptr;
    KPoint* a = nullptr;
    KPoint* c = nullptr;
    KPolyline* top = nullptr;
    KPattern* piece = nullptr;
    // Value-initialised, so any slot the finder leaves unset reads as nullptr, as later checks
    // expect.
    KDartOutputs out{};
};

TEST_F(DartTest, CrossingLegsMakeTheDartPointsAndTwoCurves) {
    BuildPiece(false);
    // Both legs end at (100, 80), through two distinct point objects.
    KPoint* b = Key(100, 80);
    KPoint* d = Key(100, 80);
    ASSERT_EQ(FindDartSideCurves(piece, a, b, c, d, out), 1);
    // The results are out[0] for the Q1 point, out[1] and out[2] for the points beside the mouth,
    // and out[3] and out[4] for the two side curves; out[5] stays unset.
    KObject* q1 = out[0];
    EXPECT_EQ(Id(q1), KSourcePleatePoint::kSourceID);
    EXPECT_EQ(q1->GetSource()->GetSrcCount(), 6);
    EXPECT_EQ(q1->GetSource()->GetAtSrc(5), p1);  // side C: the point beyond C
    EXPECT_EQ(Id(out[1]), KSourcePleateCEPoint::kSourceID);
    EXPECT_EQ(out[1]->GetSource()->GetSrcCount(), 8);
    EXPECT_EQ(Id(out[2]), KSourceSymPoint::kSourceID);
    const auto* curve1 = dynamic_cast<KPolyline*>(out[3]);
    const auto* curve2 = dynamic_cast<KPolyline*>(out[4]);
    ASSERT_TRUE(curve1 && curve2);
    // curve1 runs from out[1] through a CB point, whose source 5 is p0, to Q1. curve2 runs from Q1
    // through c to out[2].
    const std::vector<KPoint*> first = PointsOf(curve1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], out[1]);
    EXPECT_EQ(Id(first[1]), KSourcePleateCBPoint::kSourceID);
    EXPECT_EQ(first[1]->GetSource()->GetSrcCount(), 7);
    EXPECT_EQ(first[1]->GetSource()->GetAtSrc(5), p0);  // side A: the point before A
    EXPECT_EQ(first[2], q1);
    EXPECT_EQ(RuleOf(curve1)->GetAtType(1), 6);
    EXPECT_EQ(PointsOf(curve2), (std::vector<KPoint*>{KPoint::Cast(q1), c, KPoint::Cast(out[2])}));
    // curve2 is registered both in the data and with the piece.
    EXPECT_EQ(data->FindSource(curve2->GetSource()) >= 0, true);
    EXPECT_EQ(piece->FindPolyline(curve2) >= 0, true);
    EXPECT_EQ(out[5], nullptr);
}

TEST_F(DartTest, ParallelLegsWithAStraightSideMakeOnePointOnly) {
    BuildPiece(false);
    // Vertical parallel legs at x 80 and 120 beside a straight top add one point and no curves,
    // and return a and c themselves as out[1] and out[2].
    KPoint* b = Key(80, 80);
    KPoint* d = Key(120, 80);
    const int points = data->GetPointCount();
    const int curves = data->GetPolylineCount();
    ASSERT_EQ(FindDartSideCurves(piece, a, b, c, d, out), 1);
    EXPECT_EQ(data->GetPointCount(), points + 1);
    EXPECT_EQ(data->GetPolylineCount(), curves);
    EXPECT_EQ(Id(out[0]), KSourcePleatePoint::kSourceID);
    EXPECT_EQ(out[1], a);
    EXPECT_EQ(out[2], c);
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(out[static_cast<size_t>(i)], nullptr);
    }
}

TEST_F(DartTest, ParallelLegsBesideACurveMirrorIt) {
    BuildPiece(true);
    KPoint* b = Key(80, 80);
    KPoint* d = Key(120, 80);
    // Beside the curved top, the same legs give mirrored curves. s1 mirrors top about a line and
    // starts at Q1, s2 mirrors s1 and ends at Q1, and out[5] and out[6] hand back s1 and top.
    ASSERT_EQ(FindDartSideCurves(piece, a, b, c, d, out), 1);
    EXPECT_EQ(out[0]->GetSource()->GetSrcCount(), 5);  // the curve form
    auto* s2 = dynamic_cast<KPolyline*>(out[3]);
    auto* s1 = dynamic_cast<KPolyline*>(out[4]);
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(out[5], s1);
    EXPECT_EQ(out[6], top);
    EXPECT_EQ(RuleOf(s1)->GetCurveType(), kCurveMirrorLine);
    EXPECT_EQ(RuleOf(s1)->GetLinkCurve(), top);
    EXPECT_EQ(RuleOf(s1)->GetHeadPoint(), out[0]);
    EXPECT_EQ(RuleOf(s2)->GetCurveType(), kCurveMirrorSixPoint);
    EXPECT_EQ(RuleOf(s2)->GetLinkCurve(), s1);
    EXPECT_EQ(RuleOf(s2)->GetTailPoint(), out[0]);
    EXPECT_GE(piece->FindPolyline(s2), 0);
}

TEST_F(DartTest, OutlineReplacedAtTheMouthForBothTurns) {
    BuildPiece(true);
    // m at (100,60) lies inside the piece. e1 runs from a to m and e2 from m to c, and r1 is an
    // unrelated curve given as e1's replacement.
    KPoint* m = Key(100, 60);
    KPolyline* e1 = Curve({a, m}, {0, 0}, piece);
    KPolyline* e2 = Curve({m, c}, {0, 0}, piece);
    KPolyline* r1 = Straight(Key(0, 300), Key(50, 300));
    KPoint* above = Key(100, -80);
    KPoint* below = Key(100, 80);
    // above lies on the side of line a-c where Direct is not positive, and below on the side where
    // it is positive.
    ASSERT_LE(KMath::Direct(above->x, above->y, a->x, a->y, c->x, c->y), 0);
    ASSERT_GT(KMath::Direct(below->x, below->y, a->x, a->y, c->x, c->y), 0);

    // The outline turns clockwise: a reference point inside the piece keeps
    // the rest of it, as one inside keeps it for a counter-clockwise outline.
    ASSERT_EQ(ReplaceOutlineAtDart(piece, m, below, a, c, e1, e2, r1, nullptr), 1);
    std::vector<KObject*> n = Members(piece);
    // Twelve members: p0, copy, a, e1, m, e2, c, copy, p1, p2, p3, p0. The two copies at 1 and 7
    // are checked below.
    ASSERT_EQ(n.size(), 12u);
    const std::vector<KObject*> fixed{p0, nullptr, a, e1, m, e2, c, nullptr, p1, p2, p3, p0};
    for (size_t k = 0; k < n.size(); ++k) {
        if (fixed[k]) {
            EXPECT_EQ(n[k], fixed[k]) << k;
        }
    }
    // The kept parts of the top: new linked copies of it, before A and after C.
    for (auto [k, head, tail] : {std::tuple{1, p0, a}, std::tuple{7, c, p1}}) {
        auto* copy = dynamic_cast<KPolyline*>(n[static_cast<size_t>(k)]);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, top);
        EXPECT_EQ(RuleOf(copy)->GetLinkCurve(), top);
        EXPECT_EQ(RuleOf(copy)->GetHeadPoint(), head);
        EXPECT_EQ(RuleOf(copy)->GetTailPoint(), tail);
        EXPECT_GE(piece->FindPolyline(copy), 0);
    }
    // e1 now links r1 and runs from a to m. e2 was given no replacement and has no extra sources.
    EXPECT_EQ(RuleOf(e1)->GetLinkCurve(), r1);
    EXPECT_EQ(RuleOf(e1)->GetHeadPoint(), a);
    EXPECT_EQ(RuleOf(e1)->GetTailPoint(), m);
    EXPECT_EQ(RuleOf(e2)->GetExtraSrcCount(), 0);  // no replacement given

    // The other turn keeps the mouth's own side: A, the top between A and C,
    // C, then E2, M, E1 back to A.
    KPattern* second = Piece({p0, top, p1, p2, p3, p0});
    // With the reference point above, the outline shrinks to the mouth: seven members from a round
    // back to a.
    ASSERT_EQ(ReplaceOutlineAtDart(second, m, above, a, c, e1, e2, nullptr, nullptr), 1);
    n = Members(second);
    ASSERT_EQ(n.size(), 7u);
    EXPECT_EQ(n[0], a);
    EXPECT_EQ(RuleOf(dynamic_cast<KPolyline*>(n[1]))->GetLinkCurve(), top);
    EXPECT_EQ((std::vector<KObject*>(n.begin() + 2, n.end())),
              (std::vector<KObject*>{c, e2, m, e1, a}));

    // A point on no side refuses.
    EXPECT_EQ(ReplaceOutlineAtDart(second, m, above, Key(500, 500), c, e1, e2, r1, r1), 0);
}

// A dart from the top edge of a 200 x 100 rectangle (100..300 by 350..450)
// with its apex inside, corrected as the tools do it (the apex as the
// reference point): the outline leaves the side at Q3, runs over curve 1, Q1
// and curve 2 to Q4 and on along the other side, without A and C, so it stays
// simple and turns the way it turned before, whichever way that is.
TEST_F(DartTest, CorrectedOutlineStaysSimpleForBothTurns) {
    struct Case {
        const char* name;
        bool clockwise;  // as displayed, y downward
        bool curvedTop;
        double ax, cx;  // the legs' ends on the top edge; the apex midway, 70 below
    };
    const Case cases[] = {
        {"counter-clockwise", false, false, 180, 220},
        {"clockwise", true, false, 180, 220},
        {"counter-clockwise, curved top", false, true, 180, 220},
        {"clockwise, curved top", true, true, 180, 220},
        {"counter-clockwise, near a corner", false, false, 130, 170},
        {"clockwise, near a corner", true, true, 230, 270},
    };
    KPoint* corner[4] = {};
    // Corners by index are 0 (100,350), 1 (100,450), 2 (300,450) and 3 (300,350); the index comes
    // from the pointer's offset in the array. A curved top runs from corner 3 back to corner 0
    // before the list closes, and reversing the list gives the clockwise case.
    const auto rectangle = [&](bool clockwise, bool curvedTop) {
        for (KPoint*& point : corner) {
            const size_t i = static_cast<size_t>(&point - corner);
            point = Key(i < 2 ? 100 : 300, i == 0 || i == 3 ? 350 : 450);
        }
        std::vector<KObject*> members{corner[0], corner[1], corner[2], corner[3]};
        if (curvedTop) {
            members.push_back(Straight(corner[3], corner[0]));
        }
        members.push_back(corner[0]);
        if (clockwise) {
            std::reverse(members.begin(), members.end());
        }
        return Piece(members);
    };
    // Gives 1 for clockwise and -1 for counter-clockwise, as each case's first assertion requires.
    const auto turn = [](const KPolygon& polygon) {
        return KMath::Direct(polygon.m_x.data(), polygon.m_y.data(),
                             static_cast<int>(polygon.m_x.size()));
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        KPattern* shape = rectangle(t.clockwise, t.curvedTop);
        KPolygon* outline = shape->GetCleanOutline();
        ASSERT_EQ(turn(*outline), t.clockwise ? 1 : -1);
        // Kept to check the sign later: its product with the new area is positive only when both
        // areas have the same sign.
        const double area = outline->GetArea();

        KPoint* legA = Key(t.ax, 350);
        KPoint* apex = Key((t.ax + t.cx) / 2, 420);
        KPoint* legC = Key(t.cx, 350);
        // The apex serves as the inner point of both legs, and again as the reference point in the
        // call below.
        ASSERT_EQ(FindDartSideCurves(shape, legA, apex, legC, apex, out), 1);
        ASSERT_EQ(ReplaceOutlineAtDart(shape, KPoint::Cast(out[0]), apex, legA, legC, out[3],
                                       out[4], out[5], out[6]),
                  1);
        // CleanData must succeed before everything is recomputed, so that the outline reflects the
        // new members.
        ASSERT_TRUE(layer.CleanData());
        layer.CreateAll(nullptr);

        EXPECT_EQ(OutlineProblem(*outline), "");
        EXPECT_EQ(turn(*outline), t.clockwise ? 1 : -1);
        EXPECT_GT(outline->GetArea() * area, 0);
        // The two bottom corners must stay on the corrected outline.
        for (const KPoint* kept : {corner[1], corner[2]}) {
            EXPECT_TRUE(outline->PtInLine(kept->x, kept->y)) << kept->x << " " << kept->y;
        }

        // Q1 above the mouth on the bisector, Q3 and Q4 on the top edge beyond
        // A and C; the mouth runs Q3, curve 1, Q1, curve 2, Q4 in the
        // outline's own turn, and A and C are left out.
        auto* q1 = KPoint::Cast(out[0]);
        auto* q3 = KPoint::Cast(out[1]);
        auto* q4 = KPoint::Cast(out[2]);
        EXPECT_NEAR(q1->x, (t.ax + t.cx) / 2, 1e-9);
        EXPECT_LT(q1->y, 350);
        EXPECT_NEAR(q3->y, 350, 1e-9);
        EXPECT_NEAR(q4->y, 350, 1e-9);
        EXPECT_LT(q3->x, t.ax);
        EXPECT_GT(q4->x, t.cx);
        for (const KPoint* point : {q1, q3, q4}) {
            EXPECT_TRUE(outline->PtInLine(point->x, point->y)) << point->x << " " << point->y;
        }
        std::vector<KObject*> n = Members(shape);
        EXPECT_EQ(std::count(n.begin(), n.end(), legA), 0);
        EXPECT_EQ(std::count(n.begin(), n.end(), legC), 0);
        // k is Q1's index, and at() wraps round the list: with k = 0 and 10 members, at(-2) is (-2
        // % 10 + 10) % 10 = 8.
        const auto k = std::find(n.begin(), n.end(), q1) - n.begin();
        ASSERT_LT(k, static_cast<long>(n.size()));
        const auto at = [&](long i) {
            const long size = static_cast<long>(n.size());
            return n[static_cast<size_t>((i % size + size) % size)];
        };
        const std::vector<KObject*> mouth{at(k - 2), at(k - 1), q1, at(k + 1), at(k + 2)};
        // Clockwise outlines run Q3, curve 1, Q1, curve 2, Q4, and counter-clockwise ones run the
        // reverse.
        const std::vector<KObject*> expected =
            t.clockwise ? std::vector<KObject*>{q3, out[3], q1, out[4], q4}
                        : std::vector<KObject*>{q4, out[4], q1, out[3], q3};
        EXPECT_EQ(mouth, expected);
    }

    // Legs so near the corner that Q3 falls past it: refused, the outline
    // left as it was.
    KPattern* shape = rectangle(false, false);
    // The members are kept so the test can show that the refusal changes nothing.
    const std::vector<KObject*> before = Members(shape);
    KPoint* legA = Key(115, 350);
    KPoint* apex = Key(135, 420);
    KPoint* legC = Key(155, 350);
    ASSERT_EQ(FindDartSideCurves(shape, legA, apex, legC, apex, out), 1);
    // With legs at 115 and 155, Q3 lands left of the corner at x 100.
    EXPECT_LT(KPoint::Cast(out[1])->x, 100);
    EXPECT_EQ(ReplaceOutlineAtDart(shape, KPoint::Cast(out[0]), apex, legA, legC, out[3], out[4],
                                   out[5], out[6]),
              0);
    EXPECT_EQ(Members(shape), before);
}

TEST_F(DartTest, PieceReplacedAtADartSurvivesThePatternFile) {
    BuildPiece(true);
    KPoint* b = Key(100, 80);
    KPoint* d = Key(100, 80);
    // Legs meeting at (100, 80) under the curved top, corrected without replacement curves.
    ASSERT_EQ(FindDartSideCurves(piece, a, b, c, d, out), 1);
    ASSERT_EQ(ReplaceOutlineAtDart(piece, KPoint::Cast(out[0]), b, a, c, out[3], out[4], nullptr,
                                   nullptr),
              1);
    ASSERT_TRUE(layer.CleanData());
    layer.CreateAll(nullptr);
    const KPolygon outline = *piece->GetCleanOutline();
    ASSERT_GT(outline.m_x.size(), 6u);
    // The layer's saved bytes are reloaded. The result must hold one piece with the same vertices
    // to within 1e-9, and saving it again must give the same bytes.
    const std::string bytes = Saved(layer);

    const std::unique_ptr<KLayer> loaded = ReloadedSame(bytes);
    ASSERT_EQ(loaded->GetPatternCount(), 1);
    const KPolygon* again = loaded->GetAtPattern(0)->GetCleanOutline();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->m_x.size(), outline.m_x.size());
    for (size_t i = 0; i < outline.m_x.size(); ++i) {
        EXPECT_NEAR(again->m_x[i], outline.m_x[i], 1e-9) << i;
        EXPECT_NEAR(again->m_y[i], outline.m_y[i], 1e-9) << i;
    }
    EXPECT_EQ(Saved(*loaded), bytes);

    // The outline is drawn at scale 2 on a 500 x 400 surface and written to the test output
    // folder.
    KSurface surface(500, 400);
    KDC dc;
    dc.SetScale(2);
    dc.Attach(&surface);
    // Copies moved clear of the picture's edge; the mouth stands above y = 0.
    KPolygon shown(*piece->GetCleanOutline());
    shown.Move(25, 40);
    shown.Draw(&dc);
    // After the shift by 40, a lowest y under 40 means some vertex lies above the original top
    // edge at y 0.
    EXPECT_LT(*std::min_element(shown.m_y.begin(), shown.m_y.end()), 40);
    EXPECT_TRUE(surface.SavePng((TestOutputDir() / "dart_outline.png").string()));
}

}  // namespace
