#include <gtest/gtest.h>

#include <vector>

#include "core/testing/pixel_canvas.h"
#include "core/testing/rules_test_support.h"

using rules_test::SetChain;

namespace {

TEST(KCurveFreePoint, KeepsItsPlaceRelativeToTheKeyPoints) {
    KPoint a(0, 0), b(100, 0), point(25, 10);
    KCurveFreePointSource rule(&point, &a, &b);
    EXPECT_EQ(rule.GetSourceName(), "曲线自由点");
    EXPECT_EQ(point.GetSource(), &rule);
    double along = 0, across = 0;
    rule.GetData(along, across);
    EXPECT_DOUBLE_EQ(along, 0.25);
    EXPECT_DOUBLE_EQ(across, -0.1);  // below the line as displayed

    a.Move(0, 100);
    b.Move(0, 100);
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_DOUBLE_EQ(point.x, 25);
    EXPECT_DOUBLE_EQ(point.y, 110);

    // Dragging records the new ratios; the point stays where it was moved.
    EXPECT_EQ(rule.Draging(0, 0), 1);
    EXPECT_EQ(rule.Draging(25, 0), 1);
    rule.GetData(along, across);
    EXPECT_DOUBLE_EQ(along, 0.5);
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_DOUBLE_EQ(point.x, 50);

    rule.SetData(0.1, 0.2);
    rule.GetData(along, across);
    EXPECT_EQ(along, 0.1);
    EXPECT_EQ(across, 0.2);
    EXPECT_EQ(rule.GetAtConstData(0)->GetDataType(), kDataNumber);
    EXPECT_EQ(rule.CanEdit(), 1);
    EXPECT_EQ(rule.Visible(), 0);
}

TEST(KCurveFreePoint, CoincidingKeyPointsAreSetApart) {
    KPoint a(10, 10), b(10, 10), point(10, 20);
    KCurveFreePointSource rule(&point, &a, &b);
    // Measured against B moved by (0.5, 0.5).
    double along = 0, across = 0;
    rule.GetData(along, across);
    EXPECT_NEAR(along, 10, 1e-9);
    EXPECT_NEAR(across, -10, 1e-9);
    rule.Create();
    EXPECT_NEAR(point.x, 10, 1e-9);
    EXPECT_NEAR(point.y, 20, 1e-9);
}

TEST(KCurveFreePoint, WrongShapeRefusesADrag) {
    KPoint point(1, 1);
    KCurveFreePointSource rule(&point);
    EXPECT_EQ(rule.IsValidate(), 0);
    EXPECT_EQ(rule.Draging(0, 0), 0);
    EXPECT_EQ(rule.Draging(5, 5), 0);
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(rule.Create(), 0);
}

TEST(KCurveSlipPoint, SlidesAlongItsCurve) {
    KPolyline curve;
    SetChain(curve, {0, 100, 100}, {0, 0, 100});
    KPoint point(50, 3);
    KCurveSlipPointSource rule(&point, &curve);
    EXPECT_EQ(rule.GetSourceName(), "曲线滑动点");
    EXPECT_DOUBLE_EQ(rule.GetAtConstData(0)->GetValue(), 0.25);
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_DOUBLE_EQ(point.x, 50);
    EXPECT_DOUBLE_EQ(point.y, 0);

    // The curve changes: the point keeps its ratio of the length.
    SetChain(curve, {0, 200, 200}, {0, 0, 200});
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_DOUBLE_EQ(point.x, 100);

    // A drag slides it: the next run puts it back on the curve.
    EXPECT_EQ(rule.Draging(-5, 7), 1);
    EXPECT_DOUBLE_EQ(rule.GetAtConstData(0)->GetValue(), 95.0 / 400);
    EXPECT_EQ(rule.Create(), 1);
    EXPECT_DOUBLE_EQ(point.x, 95);
    EXPECT_DOUBLE_EQ(point.y, 0);
    EXPECT_EQ(rule.Visible(), 1);
}

TEST(KCurveSlipPoint, PartBetweenTwoPoints) {
    KPolyline curve;
    SetChain(curve, {0, 100}, {0, 0});
    KPoint start(20, 5), end(80, 5), point(35, 0);
    KCurveSlipPointSource rule(&point, &start, &curve, &end);
    EXPECT_DOUBLE_EQ(rule.GetAtConstData(0)->GetValue(), 0.25);
    end.x = 60;
    rule.Create();
    EXPECT_DOUBLE_EQ(point.x, 30);

    // Start and end on the same place: no part to slide on.
    end.x = 20;
    EXPECT_EQ(rule.Create(), 0);
    EXPECT_EQ(rule.CreateData(), 0);
    EXPECT_DOUBLE_EQ(point.x, 30);

    KCurveSlipPointSource empty;
    EXPECT_EQ(empty.Create(), 0);
    EXPECT_EQ(empty.Draging(0, 0), 0);
}

TEST(KCurveSlipPoint, SelectedShowsTheTrackDotted) {
    KPolyline curve;
    SetChain(curve, {10, 90}, {40, 40});
    KPoint start(10, 40), end(90, 40), point(50, 40);
    KCurveSlipPointSource rule(&point, &start, &curve, &end);
    PixelCanvas canvas(100, 80, 1.0);
    const KSurface& surface = canvas.surface;
    rule.DrawSelect(&canvas.dc);
    // Red dots along the part, the arrow at its end, the point in the middle.
    int red = 0;
    for (int x = 0; x < 100; ++x) {
        red += surface.GetPixel(x, 40) == KRgb(255, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(red, 10);
    EXPECT_LT(red, 70);  // dotted, not solid
    EXPECT_EQ(surface.GetPixel(86, 39), KRgb(255, 0, 0));  // the arrowhead
    EXPECT_EQ(surface.GetPixel(93, 38), kColorWhite);      // points back along
    EXPECT_EQ(surface.GetPixel(48, 40), kColorBlack);      // the point

    PixelCanvas blank(100, 80, 1.0);
    KPoint free(50, 40), a(0, 0), b(100, 0);
    KCurveFreePointSource hidden(&free, &a, &b);
    hidden.DrawSelect(&blank.dc);
    EXPECT_EQ(blank.Inked(), 0);
}

}  // namespace
