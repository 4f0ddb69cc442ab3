// Drawing a drawing of 1,000,000 line segments into a 2000 x 1500 image:
// through the drawing context (world millimetres, smooth pixel lines) and,
// beside it, the same polylines with a plain QPainter.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <random>
#include <vector>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr int kImageWidth = 2000;
constexpr int kImageHeight = 1500;
constexpr int kPolylines = 1000;
constexpr int kSegmentsPerPolyline = 1000;  // 1,000,000 segments in all
// World size that fills the image at the context's default scale of 0.4.
constexpr double kWorldWidth = kImageWidth / 0.4;
constexpr double kWorldHeight = kImageHeight / 0.4;

struct Polyline {
    std::vector<double> x;
    std::vector<double> y;
};

// Wavy curves across the sheet, like the curves of pattern pieces: points a
// few millimetres apart, a fixed seed so every run draws the same.
const std::vector<Polyline>& Drawing() {
    static const std::vector<Polyline> drawing = [] {
        std::mt19937 random(20240607);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<Polyline> lines(kPolylines);
        for (Polyline& line : lines) {
            double x = unit(random) * kWorldWidth;
            double y = unit(random) * kWorldHeight;
            double heading = unit(random) * 6.28318530716;
            for (int i = 0; i <= kSegmentsPerPolyline; ++i) {
                line.x.push_back(x);
                line.y.push_back(y);
                heading += (unit(random) - 0.5) * 0.3;
                x += 8 * std::cos(heading);
                y += 8 * std::sin(heading);
                // Turn back at the edges of the sheet.
                if (x < 0 || x > kWorldWidth || y < 0 || y > kWorldHeight) {
                    heading += 3.14159265358;
                }
            }
        }
        return lines;
    }();
    return drawing;
}

void DrawThroughContext(benchmark::State& state, int drawMode) {
    const std::vector<Polyline>& drawing = Drawing();
    KSurface surface(kImageWidth, kImageHeight);
    KDC dc(&surface);
    dc.SetDrawMode(drawMode);
    dc.SetViewRect({0, 0, kImageWidth, kImageHeight});
    for (auto _ : state) {
        surface.Fill(kColorWhite);
        for (const Polyline& line : drawing) {
            dc.DrawPolyline(line.x.data(), line.y.data(), static_cast<int>(line.x.size()),
                            KDC::kCapNone, KDC::kCapNone);
        }
        benchmark::DoNotOptimize(surface.GetImage().constBits());
    }
    state.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(kPolylines) * kSegmentsPerPolyline,
                           benchmark::Counter::kIsIterationInvariantRate);
}

void DrawWithQPainter(benchmark::State& state, bool antialiased) {
    std::vector<QPolygonF> polygons;
    for (const Polyline& line : Drawing()) {
        QPolygonF polygon;
        for (size_t i = 0; i < line.x.size(); ++i) {
            polygon.append(QPointF(line.x[i], line.y[i]));
        }
        polygons.push_back(polygon);
    }
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        // The same world-to-device mapping as the context: scale, then half a pixel.
        painter.setTransform(QTransform(0.4, 0, 0, 0.4, 0.5, 0.5));
        painter.setPen(QPen(Qt::black, 0));
        for (const QPolygonF& polygon : polygons) {
            painter.drawPolyline(polygon);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(kPolylines) * kSegmentsPerPolyline,
                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_KDCSmooth(benchmark::State& state) {
    DrawThroughContext(state, 1);
}

void BM_KDCPlain(benchmark::State& state) {
    DrawThroughContext(state, 0);
}

void BM_QPainterAliased(benchmark::State& state) {
    DrawWithQPainter(state, false);
}

void BM_QPainterAntialiased(benchmark::State& state) {
    DrawWithQPainter(state, true);
}

}  // namespace

BENCHMARK(BM_KDCSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KDCPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterAntialiased)->Unit(benchmark::kMillisecond);
