/*
 * Checks KFormula, an object built on three points P0, P1 and P2 with a line offset, a text
 * offset, a line style, a frame style and a formula text. Sample supplies the usual three points.
 * Tests then set offsets and styles and read back several results: the bytes Save writes, the
 * angle and box of the text, the bounds and the hit tests, each traced from those inputs. Static
 * helpers for box crossings, fonts, and length, angle and polyline dimensions are drawn onto a
 * PixelCanvas and judged by counting red line pixels and black text pixels. Tests that measure or
 * draw non-empty text call EnsureGuiApplication first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/testing/ktestoutput.h"
#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/testing/gui_test_application.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "platform/surface/ksurface.h"
#include "core/testing/pixel_canvas.h"

namespace {

// Pens in the drawing tests use this colour, so line pixels can be counted apart from the black
// that text is written in.
constexpr KColorRef kRed = KRgb(255, 0, 0);

// P0 (0, 0), P1 (50, -10), P2 (100, 0).
KFormula Sample() {
    KFormula formula;
    const double xs[3] = {0, 50, 100};
    const double ys[3] = {0, -10, 0};
    formula.InitFormulaPos(xs, ys);
    return formula;
}

// Copies sizeof(double) bytes from the offset, so a double at any byte position of the saved
// record can be read without alignment; the caller keeps offset + 8 within the string.
double DoubleAt(const std::string& bytes, size_t offset) {
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(KFormula, NewObjectDefaults) {
    KFormula formula;
    // Frame style 4 is the level box and line style 2 draws only P0-P2; later tests start from
    // these values.
    EXPECT_EQ(formula.GetObjectID(), 12);
    EXPECT_EQ(formula.GetLineStyle(), 2);
    EXPECT_EQ(formula.GetFrameStyle(), 4);
    EXPECT_EQ(formula.GetTextAngle(), 0);
    EXPECT_TRUE(formula.GetFormulaText().empty());
    // Both outputs start at 1, so the zero checks show that GetTextPosition writes them.
    double x = 1, y = 1;
    formula.GetTextPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(KFormula, RecordHoldsTwelveDoublesInOrder) {
    KFormula formula = Sample();
    formula.SetFormulaText("胸围");
    formula.SetLineOffset(3, 4);
    formula.SetTextOffset(5, 6);
    formula.SetLineStyle(1);
    formula.SetFrameStyle(6);
    KFile file;
    ASSERT_TRUE(formula.Save(&file, nullptr));
    const std::string& bytes = file.Bytes();
    // Base record of an unnamed object: 24 bytes; the styles; the GBK text.
    const size_t doubles = 24 + 8 + 4 + 4;
    ASSERT_EQ(bytes.size(), doubles + 12 * 8);
    // The order is P0, P1, P2, then the line offset (3, 4), then (50, 0), then the text offset (5,
    // 6). (50, 0) is the midpoint of P0 (0, 0) and P2 (100, 0), left untouched by either offset.
    const double expected[12] = {0, 0, 50, -10, 100, 0, 3, 4, 50, 0, 5, 6};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(DoubleAt(bytes, doubles + 8 * i), expected[i]) << i;
    }

    KFormula loaded;
    KFile in(bytes);
    ASSERT_TRUE(loaded.Load(&in, nullptr));
    // Saving the loaded copy must give the same bytes, so Load restores every saved field.
    KFile again;
    loaded.Save(&again, nullptr);
    EXPECT_EQ(again.Bytes(), bytes);

    KFormula untouched = Sample();
    // With one byte missing, Load fails and leaves the object as it was: the line style stays at
    // its default 2, not the saved 1, and the text stays empty.
    KFile cut(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(untouched.Load(&cut, nullptr));
    EXPECT_EQ(untouched.GetLineStyle(), 2);
    EXPECT_TRUE(untouched.GetFormulaText().empty());
}

TEST(KFormula, StylesStepThroughTheirCycles) {
    KFormula formula;
    // Frame styles go 1, 5, 6, 4, 2, 3 and back to 1; line styles go 1, 2, 3 and back to 1.
    const int32_t frames[] = {1, 5, 6, 4, 2, 3, 1};
    formula.SetFrameStyle(1);
    for (int i = 1; i < 7; ++i) {
        formula.EditTextFrameStyle();
        EXPECT_EQ(formula.GetFrameStyle(), frames[i]);
    }
    formula.SetLineStyle(1);
    for (int32_t next : {2, 3, 1}) {
        formula.EditFormulaLineStyle();
        EXPECT_EQ(formula.GetLineStyle(), next);
    }
    // Both Edit calls leave values outside the cycles (0, 7 and -1) as they are.
    for (int32_t odd : {0, 7, -1}) {
        formula.SetFrameStyle(odd);
        formula.SetLineStyle(odd);
        formula.EditTextFrameStyle();
        formula.EditFormulaLineStyle();
        EXPECT_EQ(formula.GetFrameStyle(), odd);
        EXPECT_EQ(formula.GetLineStyle(), odd);
    }
}

TEST(KFormula, TextAngleFollowsTheFrameStyle) {
    KFormula formula;
    const double xs[3] = {0, 5, 10};
    const double ys[3] = {0, 0, -10};  // P0 -> P2 rises at 45 degrees as displayed
    formula.InitFormulaPos(xs, ys);
    struct Case { int32_t style; double degrees; };
    // P0 (0, 0) to P2 (10, -10) makes 45 degrees, so style 5 follows P0P2 and style 6 turns it by
    // 180 to 225. Styles 1 to 4 give fixed angles, and the unknown style 9 gives 0.
    const Case cases[] = {{1, 90}, {2, -90}, {3, 180}, {4, 0}, {5, 45}, {6, 225}, {9, 0}};
    for (const Case& c : cases) {
        formula.SetFrameStyle(c.style);
        EXPECT_NEAR(formula.GetTextAngle(), c.degrees, 1e-6) << c.style;
    }
}

TEST(KFormula, BoundsTakeTheFormulaLineEnds) {
    KFormula formula = Sample();
    // P1 (50, -10) moved by (0, -5) lands at (50, -15), which sets top; P0 and P2 give left 0 and
    // right 100, and the starting values all lie inside that box.
    formula.SetLineOffset(0, -5);
    // Style 2 draws only P0-P2, yet its bounds hold P1 moved by the offset.
    double left = 40, top = 0, right = 60, bottom = 0;
    formula.Rect(left, top, right, bottom);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, -15);
    EXPECT_EQ(right, 100);
    EXPECT_EQ(bottom, 0);  // only widened, never narrowed
}

TEST(KFormula, DragsMoveTextAndLine) {
    KFormula formula = Sample();
    formula.MoveFormulaLine(KPoint(0, 0), KPoint(30, 0));  // along P0P2
    // Only the part of a drag across P0P2 moves the line. The 30 units along it leave the offset
    // at (0, 0), while the drag to (30, 8) gives (0, 8).
    double dx = 1, dy = 1;
    formula.GetLineOffset(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    formula.MoveFormulaLine(KPoint(0, 0), KPoint(30, 8));  // across counts only
    formula.GetLineOffset(dx, dy);
    EXPECT_NEAR(dx, 0, 1e-12);
    EXPECT_NEAR(dy, 8, 1e-12);
    // The line drag moved the text by the same 8.
    formula.GetTextOffset(dx, dy);
    EXPECT_NEAR(dy, 8, 1e-12);

    // Dragging the text by (3, -2) adds to the text offset, so 8 - 2 gives 6. It also moves P1 by
    // the same step, to (53, -12).
    formula.MoveTextFrame(KPoint(1, 1), KPoint(4, -1));
    formula.GetTextOffset(dx, dy);
    EXPECT_NEAR(dx, 3, 1e-12);
    EXPECT_NEAR(dy, 6, 1e-12);
    double xs[3], ys[3];
    formula.GetDefiningPoints(xs, ys);
    EXPECT_EQ(xs[1], 53);
    EXPECT_EQ(ys[1], -12);
    // GetFormulaPosition gives the points with the line offset applied, so P0 sits at y 8.
    formula.GetFormulaPosition(xs, ys);
    EXPECT_NEAR(ys[0], 8, 1e-12);
}

TEST(KFormula, LineHitsFollowTheLineStyle) {
    // PixelCanvas supplies a device context of the given pixel size, and hit tests are made
    // through it.
    PixelCanvas canvas(200, 100);
    KFormula formula = Sample();
    formula.SetLineOffset(10, 20);
    // Points near M->P1, near P0->P2 and near P0->P1 (all moved by the offset).
    struct Case { int32_t style; double x, y; int hit; };
    // With the offset (10, 20), P0 is (10, 20), P1 is (60, 10), P2 is (110, 20) and M, the
    // midpoint of P0P2, is (60, 20). Style 1 hits M->P1 at (60, 15) and P0->P2 at (40, 20). Style
    // 2 hits only P0->P2. Style 3 hits P0->P1 at (35, 15) and P1->P2 at (85, 15), but not (60, 20)
    // on P0P2.
    const Case cases[] = {
        {1, 60, 15, 1}, {1, 40, 20, 1}, {1, 35, 15, 0},
        {2, 40, 20, 1}, {2, 60, 15, 0}, {2, 35, 15, 0},
        {3, 35, 15, 1}, {3, 85, 15, 1}, {3, 60, 20, 0},
    };
    for (const Case& c : cases) {
        formula.SetLineStyle(c.style);
        EXPECT_EQ(formula.PtIsOnLine(&canvas.dc, c.x, c.y), c.hit)
            << c.style << " " << c.x << "," << c.y;
    }
}

TEST(KFormula, EmptyTextKeepsASmallestBox) {
    PixelCanvas canvas(200, 100, 4.0);  // the 4-pixel pick distance is 1 mm
    KFormula formula = Sample();  // text anchor (50, 0)
    std::array<KPoint, 4> corners;
    // Empty text still gets a 10 by 4 box around the anchor; corners[0] and corners[2] are
    // opposite corners.
    formula.GetTextRect(&canvas.dc, corners);
    EXPECT_EQ(corners[0].x, 45);
    EXPECT_EQ(corners[0].y, -2);
    EXPECT_EQ(corners[2].x, 55);
    EXPECT_EQ(corners[2].y, 2);
    // Level (style 4) the box is x 45..55, y -2..2; upright (style 1) it is
    // x 48..52, y -5..5. in -1: on the region's edge, not checked.
    struct Case { int32_t frame; double x, y; int in, onFrame; };
    // Level, (54.5, 1) is inside and 0.5 from the right edge, so both tests answer 1, while (58,
    // 0) lies 3 beyond it and answers 0 to both. Upright, (50, -4) is inside yet 1 from the top
    // edge, and does not count as on the frame.
    const Case cases[] = {
        {4, 50, 0, 1, 0},   {4, 54.5, 1, 1, 1}, {4, 58, 0, 0, 0}, {4, 50, 2.5, -1, 1},
        {1, 50, 4.5, 1, 1}, {1, 54, 0, 0, 0},   {1, 52.5, 0, -1, 1}, {1, 50, -4, 1, 0},
    };
    for (const Case& c : cases) {
        formula.SetFrameStyle(c.frame);
        if (c.in >= 0) {
            EXPECT_EQ(formula.PtIsInText(&canvas.dc, c.x, c.y), c.in)
                << c.frame << " " << c.x << "," << c.y;
        }
        EXPECT_EQ(formula.PtIsOnFrame(&canvas.dc, c.x, c.y), c.onFrame)
            << c.frame << " " << c.x << "," << c.y;
    }
}

// Zoomed far out a text box is thousands of units long; turned along a
// slanted P0P2 it must still be picked inside and missed outside.
TEST(KFormula, TurnedTextBoxIsPickedAtLowZoom) {
    EnsureGuiApplication();
    KFormula formula;
    const double xs[3] = {0, 50, 100};
    const double ys[3] = {0, -20, -100};
    formula.InitFormulaPos(xs, ys);  // text at (50, -50), along P0P2
    formula.SetFrameStyle(5);
    formula.SetFormulaText("(W/4+2)*1.05 - a long formula text");
    // The 4.0 canvas above gives four pixels per millimetre, so 0.01 and 0.0001 make each pixel
    // span 100 and 10000 units.
    for (double scale : {0.01, 0.0001}) {
        PixelCanvas canvas(200, 100, scale);
        std::array<KPoint, 4> corners;
        formula.GetTextRect(&canvas.dc, corners);
        double tx = 0, ty = 0;
        formula.GetTextPosition(tx, ty);
        // The text position itself must be inside at both scales.
        EXPECT_EQ(formula.PtIsInText(&canvas.dc, tx, ty), 1) << scale;
        // Half way to each corner is inside, half as far again beyond it out.
        for (const KPoint& corner : corners) {
            // Each corner offset is scaled by 0.5 and 1.5 about the text position, so the checks
            // hold whatever the box's exact size or turn.
            const double dx = corner.x - tx, dy = corner.y - ty;
            EXPECT_EQ(formula.PtIsInText(&canvas.dc, tx + dx * 0.5, ty + dy * 0.5), 1)
                << scale << " " << corner.x << "," << corner.y;
            EXPECT_EQ(formula.PtIsInText(&canvas.dc, tx + dx * 1.5, ty + dy * 1.5), 0)
                << scale << " " << corner.x << "," << corner.y;
        }
    }
}

TEST(KFormula, BoxIntersectionTakesTheCrossingNearestTheStart) {
    const std::array<KPoint, 4> box = {KPoint(-5, -5), KPoint(5, -5), KPoint(5, 5), KPoint(-5, 5)};
    struct Case { double x1, y1, x2, y2, ox, oy; };
    const Case cases[] = {
        {-20, 0, 0, 0, -5, 0},    // ends inside: the entry edge
        {-20, 0, 20, 0, -5, 0},   // crosses twice: the nearer one
        {-20, 20, -10, 0, -10, 0}, // misses: the end point
        {-20, -5, 0, -5, 0, -5},  // along an edge: no crossing strictly inside
        {0, 0, -2, 0, -2, 0},     // starts inside: crossings behind P1 do not count
    };
    for (const Case& c : cases) {
        double ox = 0, oy = 0;
        // Static: the segment runs from (x1, y1) to (x2, y2), and the chosen point is written to
        // ox and oy.
        KFormula::IntersectPoint(ox, oy, box, c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(ox, c.ox, 1e-12) << c.x1 << "," << c.y1;
        EXPECT_NEAR(oy, c.oy, 1e-12) << c.x1 << "," << c.y1;
    }
}

TEST(KFormula, FormulaFontFollowsTheScale) {
    struct Case { double scale; int height, weight; };
    // Height and weight rise in steps with the scale. Below 0.5 they are -8 and 100; from 4 up
    // they stay at -32 and 700.
    const Case cases[] = {{0.4, -8, 100}, {0.5, -12, 400}, {1, -16, 500}, {2.5, -20, 500},
                          {3, -24, 700},  {4, -32, 700},   {9, -32, 700}};
    for (const Case& c : cases) {
        KDC dc;
        dc.SetScale(c.scale);
        KFont font;
        KFormula::CeateDynamicFont(&dc, &font, 30);
        EXPECT_EQ(font.height, c.height) << c.scale;
        EXPECT_EQ(font.weight, c.weight) << c.scale;
        // The escapement is ten times the angle passed, so 30 gives 300.
        EXPECT_EQ(font.escapement, 300);
        EXPECT_EQ(font.family, "Arial");
    }
    KFont dimension;
    // CreateFontA stores the height negated, so 12 gives -12, and keeps the weight as given.
    KFormula::CreateFontA(&dimension, 12, 700, 0);
    EXPECT_EQ(dimension.height, -12);
    EXPECT_EQ(dimension.weight, 700);
    EXPECT_EQ(dimension.family, "宋体");
}

// From 20.5 the text is written; its box is wider than this short segment,
// so the line runs on under it and never past its own ends.
TEST(KFormula, LengthDimensionWritesItsValueFromTwentyUp) {
    EnsureGuiApplication();
    struct Case { double length; bool text; };
    // The line runs from (10, 20) to (10 + length, 20); at 20.5 it ends at x 30.5, and no red may
    // fall left of x 10 or right of x 31.
    for (const Case& c : {Case{20.0, false}, Case{20.5, true}}) {
        PixelCanvas canvas(60, 40);
        canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kRed});
        KFormula::DrawTextLine(&canvas.dc, 10, 20, 10 + c.length, 20, 0, 0);
        EXPECT_GE(canvas.Count(kRed, 10, 20, 30, 20), 20) << c.length;
        EXPECT_EQ(canvas.Count(kRed, 0, 0, 9, 39), 0) << c.length;
        EXPECT_EQ(canvas.Count(kRed, 32, 0, 59, 39), 0) << c.length;
        EXPECT_EQ(canvas.Count(kColorBlack, 0, 0, 59, 39) > 0, c.text) << c.length;
    }
}

TEST(KFormula, LengthDimensionBreaksTheLineAroundItsText) {
    EnsureGuiApplication();
    PixelCanvas canvas(200, 60);
    canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kRed});
    // The segment from x 20 to 180 is 160 long, which is the number written. Red fills both sides,
    // but none of x 96 to 104 under the text.
    KFormula::DrawTextLine(&canvas.dc, 20, 30, 180, 30, 0, 0);
    // Text "160" centred on x = 100; the line stops at its box.
    const int text = canvas.Count(kColorBlack, 0, 0, 199, 59);
    EXPECT_GT(text, 10);
    EXPECT_GT(canvas.Count(kRed, 20, 30, 80, 30), 55);
    EXPECT_GT(canvas.Count(kRed, 120, 30, 179, 30), 55);
    EXPECT_EQ(canvas.Count(kRed, 96, 30, 104, 30), 0);
    // The picture is kept in the test output folder to be looked at by eye; nothing checks it.
    const std::string folder = TestOutputDir().string() + "/formula";
    std::filesystem::create_directories(folder);
    canvas.surface.SavePng(folder + "/length_dimension.png");
}

TEST(KFormula, AngleDimensionDrawsOnTheNearerRadius) {
    EnsureGuiApplication();
    // Counts red pixels lying within 1.5 pixels of a circle of the given radius about (100, 100).
    auto ringInk = [](const PixelCanvas& canvas, double radius) {
        int count = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                double r = std::hypot(x - 100.0, y - 100.0);
                if (std::fabs(r - radius) < 1.5 && canvas.surface.GetPixel(x, y) == kRed) {
                    ++count;
                }
            }
        }
        return count;
    };
    struct Case { double x1, y1, x2, y2, radius; };
    // P1 at 20 and P2 at 40 from C (100, 100), 90 degrees apart, either way round.
    const Case cases[] = {{120, 100, 100, 60, 20}, {140, 100, 100, 80, 20}, {130, 100, 100, 70, 30}};
    for (const Case& c : cases) {
        PixelCanvas canvas(200, 200);
        canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kRed});
        KFormula::DrawTextCircle(&canvas.dc, 100, 100, c.x1, c.y1, c.x2, c.y2, 0, 0);
        EXPECT_GT(ringInk(canvas, c.radius), 25) << c.x1;
        const double other = c.radius == 20 ? 40 : 45;
        EXPECT_EQ(ringInk(canvas, other), 0) << c.x1;
        EXPECT_GT(canvas.Count(kColorBlack, 0, 0, 199, 199), 10) << c.x1;  // "90"
    }
}

TEST(KFormula, PolylineDimensionWritesAtThreeQuarters) {
    EnsureGuiApplication();
    PixelCanvas canvas(200, 60);
    canvas.dc.SelectObject(KPen{KPen::kSolid, 1, kRed});
    KPolyline line;
    // Five points on y 40 from x 10 to 170 make four segments of 40, 160 in all.
    line.m_x = {10, 50, 90, 130, 170};
    line.m_y = {40, 40, 40, 40, 40};
    KFormula::DrawTextPolyline(&canvas.dc, line, 0, 0);
    // Point 3 of 5 is (130, 40): the text "160" is centred there.
    EXPECT_GT(canvas.Count(kColorBlack, 115, 30, 145, 50), 10);
    // No text falls left of x 100, while the line is still drawn there.
    EXPECT_EQ(canvas.Count(kColorBlack, 10, 30, 100, 50), 0);
    EXPECT_GT(canvas.Count(kRed, 10, 40, 100, 40), 80);
}

// The start point of the text turns about the given point; the glyphs stay
// level, so at 180 degrees the text lies right of it instead of across it.
TEST(KFormula, TextAtAnAngleTurnsItsStartOnly) {
    EnsureGuiApplication();
    KFormula formula;
    formula.SetFormulaText("W/4+2");
    struct Case { double angle; bool acrossX; bool rightOfX; };
    const Case cases[] = {{0, true, false}, {180, false, true}};
    for (const Case& c : cases) {
        PixelCanvas canvas(200, 100);
        formula.DrawTextA(&canvas.dc, 100, 50, c.angle);
        // These are the bounds of all black pixels; left and top start past the far edges so that
        // any ink moves them.
        int left = 200, right = -1, top = 100, bottom = -1;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (canvas.surface.GetPixel(x, y) == kColorBlack) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, left) << c.angle;
        // At 0 degrees the text spans x 100; at 180 it starts wholly beyond x 100.
        EXPECT_EQ(left < 100 && right > 100, c.acrossX) << c.angle;
        EXPECT_EQ(left > 100, c.rightOfX) << c.angle;
        EXPECT_LT(bottom - top, right - left) << c.angle;  // level, not upright
    }
}

TEST(KFormula, FormulaTextIsWrittenInItsBox) {
    EnsureGuiApplication();
    PixelCanvas canvas(200, 100);
    KFormula formula = Sample();
    formula.SetTextOffset(0, 50);  // text at (50, 50)
    formula.SetFormulaText("W/4+2");
    std::array<KPoint, 4> corners;
    formula.GetTextRect(&canvas.dc, corners);
    EXPECT_GT(corners[1].x - corners[0].x, 10);  // wider than the smallest box
    formula.DrawFormulaText(&canvas.dc);
    // Black counted inside the box grown by one pixel must equal all black on the canvas, so no
    // glyph falls outside the box that GetTextRect gives.
    const int inside = canvas.Count(kColorBlack, int(corners[0].x) - 1, int(corners[0].y) - 1,
                                     int(corners[2].x) + 1, int(corners[2].y) + 1);
    EXPECT_GT(inside, 10);
    EXPECT_EQ(canvas.Count(kColorBlack, 0, 0, 199, 99), inside);
    EXPECT_EQ(canvas.surface.GetBkMode(), KSurface::kOpaque);  // restored
}

}  // namespace
