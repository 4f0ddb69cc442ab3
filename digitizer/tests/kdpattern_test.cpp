/*
 * Tests for KDPattern, a digitized piece that owns a table of points. Curves (the clean outline
 * and the flag lines), inner and outer marks, the grain line and KDData step records all refer
 * into that table by pointer. Each test adds points through Add first, then links them into runs,
 * marks or records, and draws onto a KRecordingDC. That device keeps every stroke with its kind
 * and pen, and renders to a surface for pixel checks. The tests cover fitting, drawing of graded
 * sizes, hit-test order, what deletion frees, duplicate adds, walking the grading points, and move
 * and rotate, mostly on kdsample::FullPiece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/krecordingdc.h"
#include "platform/testing/ktestoutput.h"

namespace {

using Stroke = KRecordingDC::Stroke;

// The piece takes ownership of the point and answers the pointer it keeps. Curves, marks and
// records must be given that pointer, so every point is added here before it is linked anywhere.
KDPoint* Add(KDPattern& piece, double x, double y) {
    return piece.AddPoint(std::make_unique<KDPoint>(x, y));
}

TEST(KDPattern, ShortRunsFitToNothingAndAreNeverHit) {
    KDPattern piece;
    KDPoint* a = Add(piece, 10, 10);
    piece.GetCleanOutline().Add(a, KDCurve::kCorner);
    KPolyline fitted;
    // Pre-filled with one point so the size check below shows that GetCurve leaves the polyline as
    // it was for a one-point run, rather than clearing or refilling it.
    fitted.m_x = {1};
    fitted.m_y = {2};
    piece.GetCleanOutline().GetCurve(fitted);
    EXPECT_EQ(fitted.m_x.size(), 1u);  // untouched
    KRecordingDC dc;
    // A run of a single point reports no hit, even when probed at that point's exact position.
    EXPECT_FALSE(piece.GetCleanOutline().PtIsOn(&dc, 10, 10));
    piece.Draw(&dc);
    EXPECT_TRUE(dc.Of(Stroke::kPolyline).empty());
    KPolygon outline;
    piece.GetOutline(outline);
    EXPECT_TRUE(outline.m_x.empty());
}

// Three corners give a four-vertex polygon: the first vertex (0, 0) is repeated at the end to
// close it, and the bounding box spans x from 0 to 50.
TEST(KDPattern, CornerOutlineClosesOnItsFirstVertex) {
    KDPattern piece;
    KDCurve& outline = piece.GetCleanOutline();
    outline.Add(Add(piece, 0, 0), KDCurve::kCorner);
    outline.Add(Add(piece, 50, 0), KDCurve::kCorner);
    outline.Add(Add(piece, 50, 30), KDCurve::kCorner);
    KPolygon polygon;
    piece.GetOutline(polygon);
    const std::vector<double> xs{0, 50, 50, 0};
    const std::vector<double> ys{0, 0, 30, 0};
    EXPECT_EQ(polygon.m_x, xs);
    EXPECT_EQ(polygon.m_y, ys);
    double l = 0, t = 0, r = 0, b = 0;
    piece.Rect(l, t, r, b);
    EXPECT_EQ(r - l, 50);
}

// Drawing rewrites the ends of each run of at least three points to 0.0, whatever kind they were
// added with. Inner entries keep their values: 1.0 and -1.0, as read back for the free and curve
// kinds below. The two-point line is left entirely alone.
TEST(KDPattern, DrawingMakesRunEndsCorners) {
    KDPattern piece;
    KDCurve& outline = piece.GetCleanOutline();
    outline.Add(Add(piece, 10, 10), KDCurve::kCurvePoint);
    outline.Add(Add(piece, 60, 20), KDCurve::kFreePoint);
    outline.Add(Add(piece, 110, 10), KDCurve::kFreePoint);
    auto line = std::make_unique<KDCurve>();
    line->Add(Add(piece, 10, 50), KDCurve::kFreePoint);
    line->Add(Add(piece, 60, 60), KDCurve::kCurvePoint);
    line->Add(Add(piece, 110, 50), KDCurve::kCurvePoint);
    KDCurve* three = piece.AddFlagLine(std::move(line));
    auto shortLine = std::make_unique<KDCurve>();
    shortLine->Add(Add(piece, 10, 90), KDCurve::kCurvePoint);
    shortLine->Add(Add(piece, 60, 90), KDCurve::kCurvePoint);
    KDCurve* two = piece.AddFlagLine(std::move(shortLine));

    KRecordingDC dc;
    piece.Draw(&dc);
    EXPECT_EQ(outline.GetAtKind(0), 0.0);
    EXPECT_EQ(outline.GetAtKind(1), 1.0);
    EXPECT_EQ(outline.GetAtKind(2), 0.0);
    EXPECT_EQ(three->GetAtKind(0), 0.0);
    EXPECT_EQ(three->GetAtKind(1), -1.0);
    EXPECT_EQ(three->GetAtKind(2), 0.0);
    EXPECT_EQ(two->GetAtKind(0), -1.0);  // fewer than 3 points: kept
    EXPECT_EQ(two->GetAtKind(1), -1.0);
}

TEST(KDPattern, GradedSizesDrawnOverlaidWithTheMiddleOnesDotted) {
    // The records have 3 and 5 steps, so six sizes (0 to 5) are drawn: the digitized one plus one
    // per step of the longest record.
    std::unique_ptr<KDPattern> piece = kdsample::FullPiece();  // records of 3 and 5 steps
    KRecordingDC dc;
    dc.SelectObject(KPen{KPen::kSolid, 1, KRgb(0, 128, 0)});
    piece->Draw(&dc);
    // Saved only so the overlaid sizes can be looked at; nothing below depends on the file.
    dc.Surface().SavePng((TestOutputDir() / "digitized_piece_sizes.png").string());

    // The outline and the mark line per size: sizes 0 to 5.
    std::vector<Stroke> curves = dc.Of(Stroke::kPolyline);
    // Two polylines per size, outline first and then the mark line, so curves[2 * k] is the
    // outline of size k.
    ASSERT_EQ(curves.size(), 12u);
    for (int k = 0; k < 6; ++k) {
        const Stroke& outline = curves[2 * k];
        // Sizes 1 to 4 are dotted. Sizes 0 and 5 are solid and keep the pen selected on the device
        // before Draw.
        const bool dotted = k >= 1 && k <= 4;
        EXPECT_EQ(outline.pen.style, dotted ? KPen::kDot : KPen::kSolid) << k;
        if (!dotted) EXPECT_EQ(outline.pen.color, KRgb(0, 128, 0)) << k;
        // Outline point 1 steps (2, -1) three times, then stays.
        const int steps = std::min(k, 3);
        bool found = false;
        for (size_t i = 0; i < outline.x.size(); ++i) {
            found = found || (outline.x[i] == 120 + 2 * steps && outline.y[i] == 20 - steps);
        }
        EXPECT_TRUE(found) << "size " << k;
    }
    // The piece itself did not move.
    EXPECT_EQ(piece->GetAtPoint(1)->x, 120);
    EXPECT_EQ(piece->GetAtPoint(3)->y, 80);

    // Step chains in the step pen, each ending in an arrow.
    int arrows = 0, steps = 0;
    // Step strokes are told apart by the colour (0, 0, 225). The records' 3 + 5 steps give 8
    // strokes, and only the last step of each record (2 in all) carries an arrow cap.
    for (const Stroke& line : dc.Of(Stroke::kLine)) {
        if (line.pen.color != KRgb(0, 0, 225)) continue;
        ++steps;
        arrows += line.cap2 == KDC::kCapArrow;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(arrows, 2);
}

// Both outline ends step (0, 20) twice, so three copies of the segment lie at y = 100, 120 and
// 140. Each row is probed over x from 20 to 179, which is 160 pixels.
TEST(KDPattern, DottedSizesShowGapsInPixels) {
    KDPattern piece;
    KDCurve& outline = piece.GetCleanOutline();
    outline.Add(Add(piece, 10, 100), KDCurve::kCorner);
    outline.Add(Add(piece, 190, 100), KDCurve::kCorner);
    auto steps = std::make_unique<KDData>(piece.GetAtPoint(0));
    steps->Add(0, 20);
    steps->Add(0, 20);
    piece.AddDigitData(std::move(steps));
    auto tail = std::make_unique<KDData>(piece.GetAtPoint(1));
    tail->Add(0, 20);
    tail->Add(0, 20);
    piece.AddDigitData(std::move(tail));
    KRecordingDC dc;
    piece.Draw(&dc);
    auto paintedOnRow = [&](int y) {
        int painted = 0;
        for (int x = 20; x < 180; ++x) painted += dc.Surface().GetPixel(x, y) != kColorWhite;
        return painted;
    };
    EXPECT_EQ(paintedOnRow(100), 160);  // the digitized size, solid
    const int middle = paintedOnRow(120);
    // A dotted middle size paints some but not all of the 160 pixels. The bounds 40 and 140 accept
    // any dash pattern between those two counts.
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 140);  // dotted
    EXPECT_EQ(paintedOnRow(140), 160);  // the last size, solid
}

// Free points keep their place relative to their two anchors.
TEST(KDPattern, FreePointsFollowTheirAnchors) {
    // Each case builds corner A, free point F and corner B, steps B once, and checks where F is
    // drawn in size 1.
    struct Case {
        const char* name;
        double ax, ay, bx, by, fx, fy;  // anchors and the free point
        double sx, sy;                   // step of anchor B
        double ex, ey;                   // where F is drawn in size 1
    };
    const Case cases[] = {
        {"above the chord", 20, 50, 120, 50, 70, 30, 100, 0, 120, 10},
        {"coincident anchors", 60, 60, 60, 60, 80, 70, 0, 0, 60, 60},
    };
    for (const Case& c : cases) {
        KDPattern piece;
        KDCurve& outline = piece.GetCleanOutline();
        KDPoint* a = Add(piece, c.ax, c.ay);
        outline.Add(a, KDCurve::kCorner);
        outline.Add(Add(piece, c.fx, c.fy), KDCurve::kFreePoint);
        KDPoint* b = Add(piece, c.bx, c.by);
        outline.Add(b, KDCurve::kCorner);
        auto step = std::make_unique<KDData>(b);
        step->Add(c.sx, c.sy);
        piece.AddDigitData(std::move(step));
        KRecordingDC dc;
        piece.Draw(&dc);
        // One cross per size for the free point: first the digitized size at F itself, then size
        // 1, drawn in the red step pen.
        std::vector<Stroke> crosses = dc.Of(Stroke::kCross);
        ASSERT_EQ(crosses.size(), 2u) << c.name;
        EXPECT_NEAR(crosses[0].x[0], c.fx, 1e-9) << c.name;
        EXPECT_NEAR(crosses[1].x[0], c.ex, 1e-9) << c.name;
        EXPECT_NEAR(crosses[1].y[0], c.ey, 1e-9) << c.name;
        EXPECT_EQ(crosses[1].pen.color, KRgb(225, 0, 0));
    }
}

// Anchors a hair apart give a free point enormous ratios; once grading moves
// them apart the point lands beyond any board, and that size's outline is
// left unfitted instead of sampled without end.
TEST(KDPattern, RunsBeyondAnyBoardAreNotFitted) {
    KDPattern piece;
    KDCurve& outline = piece.GetCleanOutline();
    KDPoint* a = Add(piece, 0, 0);
    outline.Add(a, KDCurve::kCorner);
    outline.Add(Add(piece, 50, 80), KDCurve::kFreePoint);
    // A and B are only 1e-300 apart, so F's place relative to them is enormous. After B steps 10
    // to the right, size 1's outline would lie beyond any board, so only the digitized size is
    // drawn.
    KDPoint* b = Add(piece, 0, 1e-300);
    outline.Add(b, KDCurve::kCorner);
    auto step = std::make_unique<KDData>(b);
    step->Add(10, 0);
    piece.AddDigitData(std::move(step));
    KRecordingDC dc;
    piece.Draw(&dc);
    EXPECT_EQ(dc.Of(Stroke::kPolyline).size(), 1u);  // the digitized size only
}

TEST(KDPattern, SymbolsAreSizedInPixels) {
    KRecordingDC dc;
    KDPattern::DrawInnerFlag(&dc, 100, 100);
    KDPattern::DrawOuterFlag(&dc, 50, 50);
    // Seven strokes in all: strokes 0 and 1 are the plus, 2 and 3 the cross, and 4 to 6 the grain
    // line with its barbs.
    KDPattern::DrawSiLuLine(&dc, 50, 150, 150, 150, 0);
    std::vector<Stroke> lines = dc.Of(Stroke::kLine);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_DOUBLE_EQ(lines[0].x[0], 90);   // plus: half-length 10
    EXPECT_DOUBLE_EQ(lines[0].x[1], 110);
    EXPECT_DOUBLE_EQ(lines[2].x[0], 40);   // cross: the square of half-side 10
    EXPECT_DOUBLE_EQ(lines[2].y[1], 60);
    // The tail barb: 5 long, turned 30 degrees off the line back to the head.
    EXPECT_NEAR(lines[5].x[1], 150 - 5 * std::cos(0.5235987755966667), 1e-9);
    EXPECT_NEAR(lines[5].y[1], 150 - 5 * std::sin(0.5235987755966667), 1e-9);
    EXPECT_NEAR(lines[6].x[1], 50 + 5 * std::cos(0.5235987755966667), 1e-9);
    EXPECT_NEAR(lines[6].y[1], 150 + 5 * std::sin(0.5235987755966667), 1e-9);
}

// FindObject checks in a fixed order: marks and points first, then outer marks, flag lines, the
// grain line, the piece body, and finally nothing.
TEST(KDPattern, HitTestsKeepTheirOrder) {
    std::unique_ptr<KDPattern> piece = kdsample::FullPiece();
    KRecordingDC dc;
    // The inner mark lies on an outline point: the mark comes first.
    EXPECT_EQ(piece->FindObject(&dc, 120, 20), piece->GetAtPoint(1));
    EXPECT_EQ(piece->FindObject(&dc, 60, 21), piece->GetAtOuterFlag(0));
    EXPECT_EQ(piece->FindObject(&dc, 40, 41), piece->GetAtFlagLine(0));
    EXPECT_EQ(piece->FindObject(&dc, 75, 61), static_cast<KObject*>(piece->GetSiLiuLine()));
    EXPECT_EQ(piece->FindObject(&dc, 20, 50), piece.get());
    EXPECT_EQ(piece->FindObject(&dc, 190, 190), nullptr);
    // (51, 60) is near the grain line's head only, so the tail search finds nothing there.
    EXPECT_EQ(piece->FindSiLiuHead(&dc, 51, 60), piece->GetSiLiuLine());
    EXPECT_EQ(piece->FindSiLiuTail(&dc, 51, 60), nullptr);

    KDPoint* point = nullptr;
    double* kind = nullptr;
    // FindCPoint answers 1 on a hit and hands out both the point and a pointer to its kind entry
    // inside the outline, which reads kCurvePoint for point 2.
    ASSERT_EQ(piece->FindCPoint(&dc, 130, 51, &point, &kind), 1);
    EXPECT_EQ(point, piece->GetAtPoint(2));
    EXPECT_EQ(*kind, KDCurve::kCurvePoint);

    // head and tail are indexes into the clean outline's own run, not into the piece's point
    // table.
    struct Case {
        double x, y;
        int hit;
        int head, tail;  // point indexes
    };
    const Case cases[] = {
        {70, 21, 1, 0, 1},   // first outline segment
        {20, 50, 1, 5, 6},   // the segment closing on the first point
        {125, 35, 0, -1, -1},  // a curve point's segment is not straight
        {60, 80, 0, -1, -1},   // nor a free point's
    };
    for (const Case& c : cases) {
        KDPoint* head = nullptr;
        KDPoint* tail = nullptr;
        // Only segments between two corners count as straight. On a miss, head is left null.
        EXPECT_EQ(piece->FindLine(&dc, c.x, c.y, &head, &tail), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(head, piece->GetCleanOutline().GetAtPoint(c.head));
            EXPECT_EQ(tail, piece->GetCleanOutline().GetAtPoint(c.tail));
        } else {
            EXPECT_EQ(head, nullptr);
        }
    }
}

// The three corners are closed by a segment from (100, 80) back to (10, 10). (55, 45) is that
// segment's midpoint, so the hit names point 2 as head and point 0 as tail.
TEST(KDPattern, FindLineIncludesTheOutlinesClosingSegment) {
    KDPattern piece;
    KDCurve& outline = piece.GetCleanOutline();
    outline.Add(Add(piece, 10, 10), KDCurve::kCorner);
    outline.Add(Add(piece, 100, 10), KDCurve::kCorner);
    outline.Add(Add(piece, 100, 80), KDCurve::kCorner);
    KRecordingDC dc;
    KDPoint* head = nullptr;
    KDPoint* tail = nullptr;
    ASSERT_EQ(piece.FindLine(&dc, 55, 45, &head, &tail), 1);
    EXPECT_EQ(head, piece.GetAtPoint(2));
    EXPECT_EQ(tail, piece.GetAtPoint(0));
}

TEST(KDPattern, DeletingFreesAPointOnlyWhenNothingRefersToIt) {
    // Each case starts from the six-point sample outline plus one record on point 0, deletes the
    // object its make answers, and counts what remains.
    struct Case {
        const char* name;
        // Makes the piece and answers the object to delete.
        KObject* (*make)(KDPattern&);
        bool result;
        int points;      // left in the table
        int inner, outer, lines, records;
    };
    const Case cases[] = {
        {"inner mark on the outline keeps its point",
         [](KDPattern& p) -> KObject* {
             p.AddInnerFlag(p.GetAtPoint(1));
             return p.GetAtPoint(1);
         },
         false, 6, 0, 0, 0, 1},
        {"standalone inner mark goes with its records",
         [](KDPattern& p) -> KObject* {
             KDPoint* mark = Add(p, 70, 50);
             p.AddInnerFlag(mark);
             p.AddDigitData(std::make_unique<KDData>(mark));
             return mark;
         },
         false, 6, 0, 0, 0, 1},
        {"mark line goes with its points, marks and records",
         [](KDPattern& p) -> KObject* {
             auto line = std::make_unique<KDCurve>();
             KDPoint* a = Add(p, 40, 40);
             line->Add(a, 0);
             line->Add(Add(p, 60, 40), 0);
             p.AddInnerFlag(a);
             p.AddDigitData(std::make_unique<KDData>(a));
             // Deleting a flag line is the only kind of deletion here that answers true. Its two
             // points, the mark on one of them and that point's record are all removed.
             return p.AddFlagLine(std::move(line));
         },
         true, 6, 0, 0, 0, 1},
        {"a point both marks stays for the other mark",
         [](KDPattern& p) -> KObject* {
             KDPoint* mark = Add(p, 70, 50);
             p.AddInnerFlag(mark);
             p.AddOuterFlag(mark);
             p.DeleteInnerFlag(mark);
             // Answering nullptr skips DeleteObject entirely (see below). The point survives
             // DeleteInnerFlag because the outer mark still holds it.
             return nullptr;
         },
         false, 7, 0, 1, 0, 1},
        {"a grain end that is a mark stays",
         [](KDPattern& p) -> KObject* {
             KDPoint* head = Add(p, 40, 50);
             KDPoint* tail = Add(p, 90, 50);
             p.SetSiLiuLine(std::make_unique<KDLine>(head, tail));
             p.AddInnerFlag(head);
             // The inner mark is removed, but the head stays because the grain line still refers
             // to it. That leaves 6 + 2 points.
             return head;
         },
         false, 8, 0, 0, 0, 1},
        {"a mark line sharing a point with another keeps it",
         [](KDPattern& p) -> KObject* {
             KDPoint* shared = Add(p, 40, 40);
             auto first = std::make_unique<KDCurve>();
             first->Add(shared, 0);
             first->Add(Add(p, 60, 40), 0);
             // The first line visits the shared point twice. Deleting it removes only its own (60,
             // 40), so 6 + 3 - 1 = 8 points remain along with the second line.
             first->Add(shared, 0);  // closed on itself
             auto second = std::make_unique<KDCurve>();
             second->Add(shared, 0);
             second->Add(Add(p, 40, 60), 0);
             p.AddFlagLine(std::move(second));
             return p.AddFlagLine(std::move(first));
         },
         true, 8, 0, 0, 1, 1},
        {"an object of no part changes nothing",
         [](KDPattern&) -> KObject* {
             // Static, so the pointer outlives the lambda. The point belongs to no piece, so
             // deleting it answers false and changes nothing.
             static KDPoint stranger(1, 1);
             return &stranger;
         },
         false, 6, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        KDPattern piece;
        kdsample::AddOutline(piece);
        piece.AddDigitData(std::make_unique<KDData>(piece.GetAtPoint(0)));
        KObject* target = c.make(piece);
        const bool result = target ? piece.DeleteObject(target) : false;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(piece.GetPointCount(), c.points) << c.name;
        EXPECT_EQ(piece.GetInnerFlagCount(), c.inner) << c.name;
        EXPECT_EQ(piece.GetOuterFlagCount(), c.outer) << c.name;
        EXPECT_EQ(piece.GetFlagLineCount(), c.lines) << c.name;
        EXPECT_EQ(piece.GetDDataCount(), c.records) << c.name;
        KRecordingDC dc;
        // Drawing walks every remaining reference. Under a sanitizer build, any pointer left to a
        // freed point is reported here.
        piece.Draw(&dc);  // no freed point is reached (the sanitizer watches)
    }
}

// A point holding both an inner and an outer mark is removed with both marks and freed exactly
// once, although DeleteObject answers false.
TEST(KDPattern, BothMarksOnOnePointAreFreedOnce) {
    KDPattern piece;
    KDPoint* mark = Add(piece, 5, 5);
    piece.AddInnerFlag(mark);
    piece.AddOuterFlag(mark);
    EXPECT_FALSE(piece.DeleteObject(mark));
    EXPECT_EQ(piece.GetPointCount(), 0);
    EXPECT_EQ(piece.GetInnerFlagCount() + piece.GetOuterFlagCount(), 0);
}

TEST(KDPattern, AddingSkipsDuplicates) {
    KDPattern piece;
    auto owned = std::make_unique<KDPoint>(1, 2);
    KDPoint* point = piece.AddPoint(std::move(owned));
    // Adding a pointer the table already holds leaves the point count at 1.
    piece.AddPoint(std::unique_ptr<KDPoint>(point));
    piece.AddInnerFlag(point);
    piece.AddInnerFlag(point);
    piece.AddOuterFlag(point);
    piece.AddOuterFlag(point);
    EXPECT_EQ(piece.GetPointCount(), 1);
    EXPECT_EQ(piece.GetInnerFlagCount(), 1);
    EXPECT_EQ(piece.GetOuterFlagCount(), 1);
    // SetSiLiuLine answers the line it replaces: null the first time, and the earlier line when it
    // is replaced, here by nullptr.
    std::unique_ptr<KDLine> first = piece.SetSiLiuLine(std::make_unique<KDLine>(point, point));
    EXPECT_EQ(first, nullptr);
    KDLine* old = piece.GetSiLiuLine();
    std::unique_ptr<KDLine> replaced = piece.SetSiLiuLine(nullptr);
    EXPECT_EQ(replaced.get(), old);
}

TEST(KDPattern, GradingPointsWrapAroundAndEndAtMinusOne) {
    std::unique_ptr<KDPattern> piece = kdsample::FullPiece();
    // Outline: 0 1 2 3 5 (4 is free; 0 again is a duplicate); mark line 3 points.
    std::vector<KDPoint*> points;
    // Outline points 0, 1, 2, 3 and 5, then the mark line's 3 points, make 8. Free point 4 and the
    // repeated point 0 are not grading points.
    piece->GetMarkPointArray(points);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[4], piece->GetAtPoint(5));
    EXPECT_EQ(piece->GetAtMarkPoint(8), nullptr);
    EXPECT_TRUE(piece->IsMarked(1));  // the records sit on points 1 and 3
    EXPECT_TRUE(piece->IsMarked(3));

    // Index 3 is already marked, so the search moves on to the next unmarked index, 4. An
    // out-of-range start searches from 0.
    piece->SetCurrMarkPoint(3);
    EXPECT_EQ(piece->GetCurrMarkPointIndex(), 4);
    piece->SetCurrMarkPoint(99);  // outside: from 0
    EXPECT_EQ(piece->GetCurrMarkPointIndex(), 0);
    // With records on indexes 0, 2, 4, 5 and 6, index 7 is the only one left unmarked, since 1 and
    // 3 already have records.
    for (int i : {0, 2, 4, 5, 6}) piece->AddDigitData(std::make_unique<KDData>(points[i]));
    piece->SetCurrMarkPoint(7);
    EXPECT_EQ(piece->GetCurrMarkPointIndex(), 7);
    piece->AddDigitData(std::make_unique<KDData>(points[7]));
    piece->MoveNextMarkPoint();
    // Once every grading point has a record, moving on finds none: the index is -1 and the point
    // is null.
    EXPECT_EQ(piece->GetCurrMarkPointIndex(), -1);
    EXPECT_EQ(piece->GetCurrMarkPoint(), nullptr);
}

TEST(KDPattern, RotatingTurnsStepsMovingKeepsThem) {
    std::unique_ptr<KDPattern> piece = kdsample::FullPiece();
    // Move shifts point 0 from (20, 20) to (30, 25) but leaves the step (2, -1) as it was, because
    // steps are relative.
    piece->Move(10, 5);
    EXPECT_EQ(piece->GetAtPoint(0)->x, 30);
    EXPECT_EQ(piece->GetAtDData(0)->m_dx[0], 2);
    EXPECT_EQ(piece->GetAtDData(0)->m_dy[0], -1);

    // Rotate turns the points about (100, 100) and turns each step about the origin by the same
    // quarter turn, so a step keeps its length (the square root of 5) and ends up at right angles
    // to before.
    piece->Rotate(100, 100, std::acos(-1.0) / 2);
    KDPoint expected(30, 25);
    expected.Rotate(100, 100, std::acos(-1.0) / 2);
    EXPECT_NEAR(piece->GetAtPoint(0)->x, expected.x, 1e-9);
    // (2, -1) turned by 90 degrees in the sense the angles grow (y down).
    KDPoint step(2, -1);
    step.Rotate(0, 0, std::acos(-1.0) / 2);
    const double x = step.x;
    const double y = step.y;
    EXPECT_NEAR(piece->GetAtDData(0)->m_dx[0], x, 1e-9);
    EXPECT_NEAR(piece->GetAtDData(0)->m_dy[0], y, 1e-9);
    EXPECT_NEAR(std::hypot(x, y), std::hypot(2, 1), 1e-9);
    EXPECT_NEAR(x * 2 + y * -1, 0, 1e-9);  // at right angles to the old step
}

}  // namespace
