// Pins the pixels of the drawing context's pixel loops: faster drawing must
// give byte-identical images. The hashes were taken before the loops were
// reworked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

#include "core/testing/kdcbenchmarkscene.h"

namespace {

std::uint64_t DrawBenchmarkScene(int drawMode) {
    KSurface surface(kdc_scene::kImageWidth, kdc_scene::kImageHeight);
    KDC dc(&surface);
    dc.SetDrawMode(drawMode);
    dc.SetViewRect({0, 0, kdc_scene::kImageWidth, kdc_scene::kImageHeight});
    for (const kdc_scene::Polyline& line : kdc_scene::Drawing()) {
        dc.DrawPolyline(line.x.data(), line.y.data(), static_cast<int>(line.x.size()),
                        KDC::kCapNone, KDC::kCapNone);
    }
    return kdc_scene::ImageHash(surface.GetImage());
}

// Every pen style at several widths, blended and plain, on curves and single
// lines, some running off the surface on each side.
std::uint64_t DrawPenScene(int drawMode) {
    KSurface surface(320, 240, KRgb(250, 240, 230));
    KDC dc(&surface);
    dc.SetScale(1.0);
    dc.Attach(&surface);
    dc.SetDrawMode(drawMode);
    const int styles[] = {KPen::kSolid, KPen::kDash, KPen::kDot, KPen::kDashDot,
                          KPen::kDashDotDot};
    const int widths[] = {1, 2, 3, 5};
    int row = 0;
    for (int style : styles) {
        for (int width : widths) {
            dc.SelectObject(KPen{style, width, KRgb(20 * row % 256, 90, 200 - 7 * row)});
            double xs[40], ys[40];
            for (int i = 0; i < 40; ++i) {
                xs[i] = -20 + i * 9.3;
                ys[i] = 6 + row * 11.7 + 5 * std::sin(i * 0.7 + row);
            }
            dc.DrawPolyline(xs, ys, 40, KDC::kCapNone, KDC::kCapNone);
            dc.DrawLine(-30 + row * 3.1, 250, 40 + row * 17.3, -15 + row * 0.4, KDC::kCapNone,
                        KDC::kCapNone);
            ++row;
        }
    }
    const double px[] = {150.25, 290.5, 260.75, 170};
    const double py[] = {60.5, 90.25, 200.5, 180.75};
    dc.SelectObject(KPen{KPen::kSolid, 4, KRgb(0, 0, 0)});
    dc.DrawPolygon(px, py, 4);
    return kdc_scene::ImageHash(surface.GetImage());
}

}  // namespace

TEST(KDCPixels, BenchmarkSceneKeepsItsPixels) {
    EXPECT_EQ(DrawBenchmarkScene(1), 2354792926907844412u) << "smooth";
    EXPECT_EQ(DrawBenchmarkScene(0), 9607188612062094445u) << "plain";
}

TEST(KDCPixels, PenStylesKeepTheirPixels) {
    EXPECT_EQ(DrawPenScene(1), 13779961810983769837u) << "smooth";
    EXPECT_EQ(DrawPenScene(0), 7996957274587334407u) << "plain";
}
