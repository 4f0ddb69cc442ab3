/*
 * Tests the built-in construction rules one at a time and then together: a line rule that follows
 * its two points, the outline rule that joins points and curves, the reference-point and
 * placed-point rules, and the colours each rule's aid draws. It ends with a small draft that is
 * computed, saved, reloaded, cloned and rendered. Single rules are tested on stack objects. The
 * draft lives in a rules_test::Drawing, so its reloads and clones can be compared by object index
 * through Geometry and ExpectSameReferences. The tests that use the draft first construct an
 * InstalledFactory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/testing/ktestoutput.h"
#include "core/testing/pixel_canvas.h"
#include "core/testing/installed_factory.h"
#include "core/testing/rules_test_support.h"

#include "core/model/registry/kpropertytable.h"

using rules_test::Drawing;

namespace {

// The drawing owns the new polyline; the returned pointer stays valid as long as the drawing does.
KPolyline* Chain(Drawing& drawing, std::vector<double> x, std::vector<double> y) {
    auto* curve = drawing.Add<KPolyline>();
    rules_test::SetChain(*curve, std::move(x), std::move(y));
    return curve;
}

TEST(KLineSource, FollowsItsPointsAndRefusesTheWrongShape) {
    KPoint head(0, 0), tail(30, 40);
    KLine line;
    // Constructing the rule binds it to the line and computes it at once, so the line already ends
    // at the tail (30, 40).
    KLineSource rule(&line, &head, &tail);
    EXPECT_EQ(line.GetSource(), &rule);
    EXPECT_EQ(rule.GetHeadPoint(), &head);
    EXPECT_EQ(rule.GetTailPoint(), &tail);
    EXPECT_EQ(line.x2, 30);
    EXPECT_EQ(line.y2, 40);

    tail.Move(10, 0);
    // Moving the tail by 10 changes the line's end from 30 to 40 only through the rule the line is
    // bound to.
    line.Create();  // through the rule
    EXPECT_EQ(line.x2, 40);

    KData value;
    // An extra data entry gives the line rule the wrong shape. It then reports itself invalid and
    // leaves the line at 40, even though the tail has moved on to 50.
    rule.AddData(&value);
    tail.Move(10, 0);
    EXPECT_EQ(rule.IsValidate(), 0);
    EXPECT_EQ(rule.Create(), 0);
    EXPECT_EQ(line.x2, 40);
}

struct OutlineCase {
    const char* name;
    std::vector<double> curveX, curveY;
    std::vector<double> wantX, wantY;
    std::vector<int32_t> wantFlags;
};

TEST(KOutline, PointsAndCurvesJoinInTheDirectionThatFits) {
    // Each case puts a three-vertex curve between P1 at (0, 0) and P2 at (100, 0). The flags mark
    // curve vertices with 1 and the points with 0. For example, "reversed" yields x = 0, 2, 50,
    // 98, 100.
    const OutlineCase cases[] = {
        // The curve runs from near P2 back to near P1: taken in reverse.
        {"reversed", {98, 50, 2}, {1, 20, 1}, {0, 2, 50, 98, 100}, {0, 1, 20, 1, 0},
         {0, 1, 1, 1, 0}},
        // Its ends on P1 and P2 exactly: they merge with the corners.
        {"ends on the points", {100, 50, 0}, {0, 20, 0}, {0, 50, 100}, {0, 20, 0}, {0, 1, 0}},
        // Both ends as far from P1: taken as it comes.
        {"equally far", {0, 50, 0}, {10, 20, -10}, {0, 0, 50, 0, 100}, {0, 10, 20, -10, 0},
         {0, 1, 1, 1, 0}},
    };
    for (const OutlineCase& c : cases) {
        Drawing drawing;
        auto* p1 = drawing.Add<KPoint>(0, 0);
        auto* curve = Chain(drawing, c.curveX, c.curveY);
        auto* p2 = drawing.Add<KPoint>(100, 0);
        KPolygon outline;
        KOutlineSource rule(&outline);
        EXPECT_EQ(rule.GetSourceName(), "轮廓");
        rule.Add(p1);
        rule.Add(curve);
        rule.Add(p2);
        EXPECT_EQ(rule.Create(), 1) << c.name;
        EXPECT_EQ(outline.m_x, c.wantX) << c.name;
        EXPECT_EQ(outline.m_y, c.wantY) << c.name;
        EXPECT_EQ(outline.m_flags, c.wantFlags) << c.name;
    }
}

// Three members are dropped: a curve placed before any point, a curve of one vertex and a line.
// Only the two points remain, giving x = 0, 10.
TEST(KOutline, CurvesBeforeAnyPointOrTooShortAddNothing) {
    Drawing drawing;
    auto* leading = Chain(drawing, {5, 6}, {5, 6});
    auto* single = Chain(drawing, {7}, {7});
    auto* p1 = drawing.Add<KPoint>(0, 0);
    auto* p2 = drawing.Add<KPoint>(10, 0);
    KLine stray(1, 1, 2, 2);
    KPolygon outline;
    KOutlineSource rule(&outline);
    for (KObject* member : std::vector<KObject*>{leading, p1, single, &stray, p2}) {
        rule.Add(member);
    }
    rule.Create();
    EXPECT_EQ(outline.m_x, (std::vector<double>{0, 10}));
}

TEST(KOutline, FindersWalkTheMembers) {
    Drawing drawing;
    auto* a = drawing.Add<KPoint>(0, 0);
    auto* b = drawing.Add<KPoint>(100, 0);
    auto* curve = Chain(drawing, {100, 120, 100}, {0, 50, 100});
    auto* c = drawing.Add<KPoint>(100, 100);
    auto* d = drawing.Add<KPoint>(0, 100);
    KPolygon outline;
    KOutlineSource rule(&outline);
    for (KObject* member : std::vector<KObject*>{a, b, curve, c, d}) {
        rule.Add(member);
    }
    rule.Create();

    KObject* before = nullptr;
    KObject* after = nullptr;
    // Find gives the neighbours of a member and wraps around, so a, the first member, has d, the
    // last, before it.
    EXPECT_EQ(rule.Find(&before, &after, a), 1);
    EXPECT_EQ(before, d);  // cyclic
    EXPECT_EQ(after, b);
    EXPECT_EQ(rule.Find(&before, &after, curve), 1);
    EXPECT_EQ(before, b);
    EXPECT_EQ(after, c);
    KPoint stranger;
    EXPECT_EQ(rule.Find(&before, &after, &stranger), 0);
    EXPECT_EQ(before, nullptr);

    // Either order of two adjacent members finds their pair: (b, a) gives the pair that starts at
    // a, index 0.
    EXPECT_EQ(rule.FindLine(b, a), 0);
    EXPECT_EQ(rule.FindLine(c, d), 3);
    EXPECT_EQ(rule.FindLine(d, a), -1);  // the closing pair is not considered

    struct Probe { double x, y; int index, kind; };
    const Probe probes[] = {
        {100, 0, 1, 0},   // exactly the second point of the first side
        {50, 0, 0, 0},    // on the first side
        {110, 25, 2, 1},  // on the curve that follows b
        {50, 100, 3, 0},
        {0, 50, -1, -1},  // the closing side is not tested
    };
    // PtOnSegment gives the index of the member whose side or curve holds the point, with kind 0
    // for a straight side and 1 for a curve. Both are -1 when nothing matches.
    for (const Probe& p : probes) {
        int kind = -1;
        EXPECT_EQ(rule.PtOnSegment(p.x, p.y, &kind), p.index) << p.x << "," << p.y;
        EXPECT_EQ(kind, p.kind) << p.x << "," << p.y;
    }

    // Unlike the plain FindLine, the finders that take a dc also test the closing side d–a, which
    // they report at index 4, the index of d.
    PixelCanvas canvas(10, 10, KDC::kDefaultScale);
    KDC& dc = canvas.dc;
    KObject* first = nullptr;
    KObject* second = nullptr;
    EXPECT_EQ(rule.FindLine(&dc, 0, 50, &first, &second), 4);  // closing pair found here
    EXPECT_EQ(first, d);
    EXPECT_EQ(second, a);
    KPolyline* found = nullptr;
    EXPECT_EQ(rule.FindCurve(&dc, 110, 25, &before, &after, &found), 2);
    EXPECT_EQ(found, curve);
    // (50, 50) is the middle of the square and lies on no side and no curve.
    EXPECT_EQ(rule.FindCurve(&dc, 50, 50, &before, &after, &found), -1);
    int kind = -1;
    // A point 2 away from the first side still counts as on it in the version that takes a dc.
    EXPECT_EQ(rule.PtIsOnSegment(&dc, 50, 2, &kind), 0);
    EXPECT_EQ(kind, 0);
}

TEST(KBParamPointSource, KeepsItsOffsetFromTheReference) {
    KPoint point(100, 50), reference(40, 80);
    // With no reference yet, the rule drags its point freely: a drag of (2, 3) moves x from 100 to
    // 102.
    KBParamPointSource rule(&point);
    EXPECT_EQ(rule.GetSourceName(), "参照点");
    EXPECT_EQ(rule.GetParamPoint(), nullptr);
    EXPECT_EQ(rule.Draging(0, 0), 1);
    EXPECT_EQ(rule.Draging(2, 3), 1);  // a free point drags
    EXPECT_EQ(point.x, 102);
    point.x = 100;
    point.y = 50;

    // Setting the reference stores the present offset as two length constants, dx = 100 − 40 = 60
    // and dy = 50 − 80 = −30, and leaves the point where it is.
    rule.SetParamPoint(&reference);
    ASSERT_EQ(rule.GetConstDataCount(), 2);
    EXPECT_EQ(rule.GetAtConstData(0)->GetDataName(), "dx");
    EXPECT_EQ(rule.GetAtConstData(0)->GetDataType(), kDataLength);
    EXPECT_EQ(rule.GetAtConstData(0)->GetValue(), 60);
    EXPECT_EQ(rule.GetAtConstData(1)->GetValue(), -30);
    EXPECT_EQ(point.x, 100);

    // Create applies the offset to the moved reference: (45, 85) + (60, −30) = (105, 55). While
    // linked, the point refuses drags.
    reference.Move(5, 5);
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_EQ(point.x, 105);
    EXPECT_EQ(point.y, 55);
    EXPECT_EQ(rule.Draging(3, 3), 0);
    EXPECT_EQ(point.x, 105);

    // Clearing the reference removes the source and both constants.
    rule.SetParamPoint(nullptr);
    EXPECT_EQ(rule.GetSrcCount(), 0);
    EXPECT_EQ(rule.GetConstDataCount(), 0);
}

TEST(KSourceEmptyPoint, PlacedPointsDragAndComputeNothing) {
    KPoint free(1, 1), begin(2, 2);
    KSourceEmptyPoint empty(&free);
    KSourceBeginPoint start(&begin);
    EXPECT_EQ(empty.GetSourceName(), "");
    EXPECT_EQ(start.GetSourceName(), "开始点");
    for (KSource* rule : std::vector<KSource*>{&empty, &start}) {
        EXPECT_EQ(rule->IsValidate(), 1);
        EXPECT_EQ(rule->Create(), 1);
        EXPECT_EQ(rule->Draging(0, 0), 1);
        EXPECT_EQ(rule->Draging(1, -1), 1);
    }
    // Each point was dragged by (0, 0) and then (1, −1), which gives free x = 1 + 1 = 2 and begin
    // y = 2 − 1 = 1.
    EXPECT_EQ(free.x, 2);
    EXPECT_EQ(begin.y, 1);
}

// A rule that keeps the base's selected drawing.
struct PlainSelectLine : KLineSource {
    using KLineSource::KLineSource;
    // Calls KSource's DrawSelect directly, to show what the base draws where KLineSource's own
    // override keeps the present pen.
    void DrawSelect(KDC* dc) const override { KSource::DrawSelect(dc); }
};

// What each rule's construction aid leaves on a white canvas whose present
// pen is black and present brush blue.
TEST(KBuiltinRules, AidsDrawInTheirOwnColours) {
    const KColorRef red = KRgb(255, 0, 0), green = KRgb(0, 255, 0), blue = KRgb(0, 0, 255);
    KPoint a(10, 10), b(90, 10), placed(30, 30), begun(60, 30), loose(50, 40);
    KPoint linked(50, 40), reference(50, 70);
    KLine line, other;
    KLineSource lineRule(&line, &a, &b);
    PlainSelectLine baseRule(&other, &a, &b);
    KSourceEmptyPoint emptyRule(&placed);
    KSourceBeginPoint beginRule(&begun);
    KBParamPointSource looseRule(&loose);
    KBParamPointSource linkedRule(&linked);
    // Linked to the reference at (50, 70); its own point is at (50, 40).
    linkedRule.SetParamPoint(&reference);

    struct Case {
        const char* name;
        std::function<void(KDC*)> draw;
        std::vector<KColorRef> seen, unseen;
    };
    const Case cases[] = {
        {"a line", [&](KDC* dc) { lineRule.Draw(dc); }, {kColorBlack}, {red}},
        {"a selected line keeps the present pen", [&](KDC* dc) { lineRule.DrawSelect(dc); },
         {kColorBlack}, {red}},
        {"the base draws a selected rule in red", [&](KDC* dc) { baseRule.DrawSelect(dc); },
         {red}, {kColorBlack}},
        {"a free point is green", [&](KDC* dc) { emptyRule.Draw(dc); }, {green}, {blue}},
        {"selected too", [&](KDC* dc) { emptyRule.DrawSelect(dc); }, {green}, {blue}},
        {"a starting point is green", [&](KDC* dc) { beginRule.DrawSelect(dc); }, {green},
         {blue}},
        {"a free reference point is red", [&](KDC* dc) { looseRule.Draw(dc); }, {red}, {blue}},
        {"a linked one takes the present brush", [&](KDC* dc) { linkedRule.Draw(dc); }, {blue},
         {red}},
    };
    // Every case gets a fresh canvas with a black pen and a blue brush, so the seen and unseen
    // colours show whether a rule draws with the present tools or with its own.
    for (const Case& c : cases) {
        PixelCanvas canvas(100, 80, 1.0);
        canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
        canvas.dc.SelectObject(KBrush{KBrush::kSolid, blue});
        c.draw(&canvas.dc);
        for (KColorRef colour : c.seen) {
            EXPECT_GT(canvas.Count(colour), 0) << c.name;
        }
        for (KColorRef colour : c.unseen) {
            EXPECT_EQ(canvas.Count(colour), 0) << c.name;
        }
    }

    // Selected, a linked reference point shows its link to the reference.
    PixelCanvas canvas(100, 80, 1.0);
    canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    linkedRule.DrawSelect(&canvas.dc);
    // (50, 55) lies between the point at y = 40 and its reference at y = 70, on the link drawn
    // with the black pen.
    EXPECT_EQ(canvas.surface.GetPixel(50, 55), kColorBlack);
}

TEST(KOutline, DrawsClosedAndShowsItsPointsWhenSelected) {
    Drawing drawing;
    KPolygon outline;
    KOutlineSource rule(&outline);
    // Four points that make a rectangle from (10, 10) to (90, 70), with no curve.
    for (auto [x, y] : {std::pair{10.0, 10.0}, {90.0, 10.0}, {90.0, 70.0}, {10.0, 70.0}}) {
        rule.Add(drawing.Add<KPoint>(x, y));
    }
    rule.Create();
    // No rows of its own, and every edit is taken.
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    // Group count before Selected(-1), so the test can check that the call adds no groups to the
    // shared table.
    const int groups = table->GetPropertyGroupCount();
    EXPECT_EQ(rule.Selected(-1), 1);
    EXPECT_EQ(table->GetPropertyGroupCount(), groups);
    EXPECT_EQ(rule.PropertyChanged(0, 1), 1);

    PixelCanvas plain(100, 80, 1.0);
    plain.dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    rule.Draw(&plain.dc);
    // (10, 40) lies on the side from the last point (10, 70) back to the first (10, 10). Black
    // there shows the outline is drawn closed, while (50, 40) is inside.
    EXPECT_EQ(plain.surface.GetPixel(10, 40), kColorBlack);  // the closing side
    EXPECT_EQ(plain.surface.GetPixel(50, 40), kColorWhite);
    PixelCanvas selected(100, 80, 1.0);
    selected.dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    rule.DrawSelect(&selected.dc);
    EXPECT_GT(selected.Inked(), plain.Inked());  // the point marks
}

// A small draft: two placed points, a reference point, a free point, three
// lines and an outline closed by a curve, as a pattern maker would draw them.
//   a ---------- b
//   |             )  curve through the control point
//   d ---------- c   (c kept 100 below b)
struct Draft {
    Drawing drawing;
    KPoint *a, *b, *c, *d, *control;
    KLine *ab, *cd, *da;
    KPolyline* curve;
    KPolygon* outline;

    // The point rules are added before the line, curve and outline rules, because Recompute runs
    // rules in the order they were added and those later rules read the points.
    Draft() {
        a = drawing.Add<KPoint>(20, 20);
        b = drawing.Add<KPoint>(120, 20);
        c = drawing.Add<KPoint>(120, 120);
        d = drawing.Add<KPoint>(20, 120);
        control = drawing.Add<KPoint>(150, 70);
        ab = drawing.Add<KLine>();
        cd = drawing.Add<KLine>();
        da = drawing.Add<KLine>();
        curve = drawing.Add<KPolyline>();
        outline = drawing.Add<KPolygon>();
        drawing.Add<KSourceBeginPoint>(a);
        drawing.Add<KSourceEmptyPoint>(b);
        // c follows b at their present offset of (0, 100).
        drawing.Add<KBParamPointSource>(c)->SetParamPoint(b);
        drawing.Add<KSourceEmptyPoint>(d);
        drawing.Add<KSourceEmptyPoint>(control);
        drawing.Add<KLineSource>(ab, a, b);
        drawing.Add<KLineSource>(cd, c, d);
        drawing.Add<KLineSource>(da, d, a);
        auto* curveRule = drawing.Add<KCurveSource>(curve);
        curveRule->Add(b, 0);
        curveRule->Add(control, -1);
        curveRule->Add(c, 0);
        auto* outlineRule = drawing.Add<KOutlineSource>(outline);
        // The curve's ends lie on b and c and merge with them, so the outline has the curve's
        // vertex count plus two, for a and d.
        for (KObject* member : std::vector<KObject*>{a, b, curve, c, d}) {
            outlineRule->Add(member);
        }
        drawing.Recompute();
    }
};

// The parts of a drawing that rules compute, for comparing two drawings.
std::vector<double> Geometry(const Drawing& drawing) {
    // Points, lines, polylines and polygons are taken in table order; other objects add nothing,
    // so two drawings are compared only where rules compute.
    std::vector<double> values;
    for (const auto& object : drawing.objects) {
        if (auto* p = dynamic_cast<KPoint*>(object.get())) {
            values.insert(values.end(), {p->x, p->y});
        } else if (auto* l = dynamic_cast<KLine*>(object.get())) {
            values.insert(values.end(), {l->x1, l->y1, l->x2, l->y2});
        } else if (auto* pl = dynamic_cast<KPolyline*>(object.get())) {
            values.insert(values.end(), pl->m_x.begin(), pl->m_x.end());
            values.insert(values.end(), pl->m_y.begin(), pl->m_y.end());
        } else if (auto* pg = dynamic_cast<KPolygon*>(object.get())) {
            values.insert(values.end(), pg->m_x.begin(), pg->m_x.end());
            values.insert(values.end(), pg->m_y.begin(), pg->m_y.end());
        }
    }
    return values;
}

// Every rule's references point into its own drawing, at the places the
// original's references had in the original.
void ExpectSameReferences(const Drawing& original, const Drawing& copy) {
    // Pointers cannot be compared across drawings, so each reference is turned into its index in
    // its own drawing. A pointer that is not in the drawing maps to objects.size().
    ASSERT_EQ(original.rules.size(), copy.rules.size());
    for (size_t r = 0; r < original.rules.size(); ++r) {
        const KSource* from = original.rules[r].get();
        const KSource* to = copy.rules[r].get();
        ASSERT_EQ(from->GetSourceID(), to->GetSourceID());
        ASSERT_EQ(from->GetSrcCount(), to->GetSrcCount());
        for (int i = 0; i < from->GetSrcCount(); ++i) {
            EXPECT_EQ(copy.IndexOf(to->GetAtSrc(i)), original.IndexOf(from->GetAtSrc(i)));
        }
        ASSERT_EQ(from->GetDestCount(), to->GetDestCount());
        for (int i = 0; i < from->GetDestCount(); ++i) {
            EXPECT_EQ(copy.IndexOf(to->GetAtDest(i)), original.IndexOf(from->GetAtDest(i)));
            // Each destination must point back at the copy's rule, not the original's.
            EXPECT_EQ(to->GetAtDest(i)->GetSource(), to);
        }
        EXPECT_EQ(from->GetConstDataCount(), to->GetConstDataCount());
    }
}

TEST(KRuleDrawing, ComputesSavesReloadsAndClones) {
    InstalledFactory installed;
    Draft draft;
    EXPECT_EQ(draft.ab->x2, 120);
    EXPECT_EQ(draft.cd->y1, 120);
    EXPECT_EQ(draft.outline->m_x.front(), 20);
    EXPECT_GT(draft.curve->m_x.size(), 3u);
    EXPECT_EQ(draft.outline->m_x.size(), draft.curve->m_x.size() + 2);
    const std::vector<double> drawn = Geometry(draft.drawing);

    // Save followed by Load must keep both the references and the computed geometry. Recomputing
    // the loaded drawing must then succeed for every rule and change nothing.
    auto loaded = Drawing::Load(draft.drawing.Save());
    ASSERT_NE(loaded, nullptr);
    ExpectSameReferences(draft.drawing, *loaded);
    EXPECT_EQ(Geometry(*loaded), drawn);
    EXPECT_EQ(loaded->Recompute(), static_cast<int>(loaded->rules.size()));
    EXPECT_EQ(Geometry(*loaded), drawn);

    auto cloned = draft.drawing.Clone();
    ExpectSameReferences(draft.drawing, *cloned);
    cloned->Recompute();
    EXPECT_EQ(Geometry(*cloned), drawn);

    // Moving a placed point in the copy moves what depends on it there only.
    auto* b = cloned->Object<KPoint>(1);
    b->GetSource()->Draging(0, 10);
    cloned->Recompute();
    EXPECT_EQ(cloned->Object<KPoint>(2)->y, 130);  // the reference point follows
    EXPECT_EQ(cloned->Object<KLine>(5)->y2, 30);
    EXPECT_EQ(cloned->Object<KLine>(6)->y1, 130);
    EXPECT_EQ(cloned->Object<KPolyline>(8)->m_y.front(), 30);
    EXPECT_EQ(cloned->Object<KPolyline>(8)->m_y.back(), 130);
    EXPECT_EQ(cloned->Object<KPolygon>(9)->m_y[1], 30);
    // The original keeps its drawn geometry, which shows the clone shares no computed objects with
    // it.
    EXPECT_EQ(Geometry(draft.drawing), drawn);
}

TEST(KRuleDrawing, TruncatedDrawingDoesNotLoad) {
    InstalledFactory installed;
    Draft draft;
    const std::string bytes = draft.drawing.Save();
    // The bytes are cut one byte short, four bytes short and at half; Load must return null for
    // each.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 4, bytes.size() / 2}) {
        EXPECT_EQ(Drawing::Load(bytes.substr(0, cut)), nullptr) << cut;
    }
}

TEST(KRuleDrawing, RendersTheDraft) {
    InstalledFactory installed;
    Draft draft;
    // At scale 2 a world millimetre covers about two pixels. So pixel (140, 140) is world (70,
    // 70), inside the square; (140, 240) is (70, 120), on c–d; and (40, 140) is (20, 70), on d–a.
    PixelCanvas canvas(400, 300, 2.0);
    const KSurface& surface = canvas.surface;
    KDC& dc = canvas.dc;
    dc.SelectObject(KPen{KPen::kSolid, 1, kColorBlack});
    for (const auto& object : draft.drawing.objects) {
        object->Draw(&dc);
    }
    // The view selects the selection pen before it draws a selected object.
    dc.SelectObject(KPen{KPen::kSolid, 1, KRgb(255, 0, 0)});
    draft.ab->DrawSelect(&dc);
    // The other lines in black, the selected line in red, the placed points
    // in green.
    EXPECT_GT(canvas.Count(KRgb(255, 0, 0)), 150);
    EXPECT_GT(canvas.Count(kColorBlack), 300);
    EXPECT_EQ(surface.GetPixel(140, 140), kColorWhite);  // inside the outline
    EXPECT_EQ(surface.GetPixel(140, 240), kColorBlack);  // on c-d
    EXPECT_EQ(surface.GetPixel(40, 140), kColorBlack);   // on d-a
    EXPECT_TRUE(surface.SavePng(TestOutputDir().string() + "/rules_draft.png"));
}

}  // namespace
