/*
 * Checks KPolygonCut against Qt filling the whole polygon, for polygons reaching far beyond a
 * small surface. For each case and both fill modes, every point ForFill returns must lie within
 * kMargin of the surface. A KSurface fill must then match Qt's whole fill pixel for pixel. A clip
 * set from the polygon must let a full-surface fill through exactly where Qt's region of the
 * polygon meets the surface. A second test uses coordinates near the int limits and bounds how
 * many points and rectangles the cut produces.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <vector>

#include "platform/surface/kbrush.h"
#include "platform/surface/kpolygoncut.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The polygon filled whole by Qt, as the reference for the cut one.
QImage Reference(const std::vector<KDevicePoint>& points, Qt::FillRule rule) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainterPath path;
    path.addPolygon(KPolygonCut::ToQPolygon(points));
    // closeSubpath joins the last point back to the first, as a polygon fill does.
    path.closeSubpath();
    path.setFillRule(rule);
    QPainter painter(&image);
    painter.fillPath(path, Qt::black);
    return image;
}

struct Case {
    const char* name;
    std::vector<KDevicePoint> points;
};

// Image a sets the bounds, so b must be at least as large as a.
int PixelsThatDiffer(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Polygons reaching some way beyond the surface, small enough for Qt to fill
// whole as the reference: the cut one must fill exactly the same pixels.
const std::vector<Case>& Cases() {
    // Coordinates of about 2000 at most keep Qt's whole fill cheap. The cases cross the surface
    // edges in different ways, and the last one lies wholly inside and needs no cut.
    static const std::vector<Case> cases = {
        {"triangle across", {{-1500, -900}, {2500, 15}, {20, 2000}}},
        {"concave across", {{-1900, 5}, {1900, 5}, {1900, 25}, {20, 12}, {-1900, 25}}},
        {"self-overlapping star",
         {{20, -1800}, {1700, 1900}, {-1700, -200}, {1700, -200}, {-1700, 1900}}},
        {"around the surface", {{-1900, -1900}, {1900, -1900}, {1900, 1900}, {-1900, 1900}}},
        {"wholly outside", {{-1900, -1900}, {-1800, -1900}, {-1850, -1700}}},
        {"within reach", {{-900, 3}, {30, -500}, {12, 25}}},
        {"inside", {{3, 3}, {30, 5}, {12, 25}}},
    };
    return cases;
}

TEST(KPolygonCut, FillsAndClipsWhatTheWholePolygonWould) {
    for (const Case& c : Cases()) {
        for (int mode : {KSurface::kAlternate, KSurface::kWinding}) {
            // KSurface's alternate mode maps to Qt's odd-even rule, and winding maps to winding.
            const Qt::FillRule rule = mode == KSurface::kWinding ? Qt::WindingFill : Qt::OddEvenFill;
            for (const QPointF& p : KPolygonCut::ForFill(c.points, kWidth, kHeight)) {
                // Each cut point must lie in the surface widened by kMargin on every side, e.g. x
                // from -kMargin to 40 + kMargin.
                EXPECT_TRUE(p.x() >= -KPolygonCut::kMargin && p.x() <= kWidth + KPolygonCut::kMargin &&
                            p.y() >= -KPolygonCut::kMargin && p.y() <= kHeight + KPolygonCut::kMargin)
                    << c.name << " (" << p.x() << ", " << p.y() << ")";
            }
            KSurface surface(kWidth, kHeight);
            surface.FillPolygon(c.points, mode, KBrush{KBrush::kSolid, kColorBlack});
            EXPECT_EQ(surface.GetImage(), Reference(c.points, rule)) << c.name << " mode " << mode;

            KSurface clipped(kWidth, kHeight);
            clipped.SelectClipPolygon(c.points, mode);
            clipped.FillRect({0, 0, kWidth, kHeight}, KBrush{KBrush::kSolid, kColorBlack});
            // Qt's region of the whole polygon, cut to the surface, holds the pixels the clip must
            // let through. Painting its rectangles black builds the expected image.
            const QRegion whole =
                QRegion(KPolygonCut::ToQPolygon(c.points), rule) & QRegion(0, 0, kWidth, kHeight);
            QImage expected(kWidth, kHeight, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            for (const QRect& rect : whole) {
                painter.fillRect(rect, Qt::black);
            }
            // The painter is ended before the image is read.
            painter.end();
            EXPECT_EQ(PixelsThatDiffer(clipped.GetImage(), expected), 0) << c.name << " mode " << mode;
        }
    }
}

// Coordinates near the int range: the cut keeps a handful of points inside
// the widened box, so the region and the fill cost what the surface holds.
TEST(KPolygonCut, FarCoordinatesAreCutToTheSurface) {
    const std::vector<KDevicePoint> far = {
        {-2000000000, -2000000000}, {2000000000, 5}, {10, 2000000000}, {-2000000000, 1900000000}};
    // The cut may add at most four points to the input: 8 for this four-point polygon.
    EXPECT_LE(KPolygonCut::ForFill(far, kWidth, kHeight).size(), qsizetype(far.size() + 4));
    // At most one rectangle per surface row: 30 here.
    EXPECT_LE(KPolygonCut::ForRegion(far, kWidth, kHeight, Qt::WindingFill).rectCount(), kHeight);
    KSurface surface(kWidth, kHeight);
    EXPECT_EQ(surface.SelectClipPolygon(far, KSurface::kWinding), KSurface::kRegionSimple);
    surface.RemoveClip();
    surface.FillPolygon(far, KSurface::kWinding, KBrush{KBrush::kSolid, kColorBlack});
    // The polygon covers the centre pixel (20, 15), so the cut fill must still reach it.
    EXPECT_EQ(surface.GetPixel(20, 15), kColorBlack);
}

}  // namespace
