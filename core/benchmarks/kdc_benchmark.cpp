// Drawing a drawing of 1,000,000 line segments into a 2000 x 1500 image:
// through the drawing context (world millimetres, smooth pixel lines) and,
// beside it, the same polylines with a plain QPainter. The paired cases draw
// both in turn within each iteration, so a busy machine slows both alike, and
// report the context's time over the painter's as the counter "ratio".

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <chrono>
#include <vector>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

#include "core/testing/kdcbenchmarkscene.h"

namespace {

using kdc_scene::kImageHeight;
using kdc_scene::kImageWidth;
constexpr double kSegments =
    static_cast<double>(kdc_scene::kPolylines) * kdc_scene::kSegmentsPerPolyline;

class ContextDrawing {
public:
    explicit ContextDrawing(int drawMode) : m_surface(kImageWidth, kImageHeight), m_dc(&m_surface) {
        m_dc.SetDrawMode(drawMode);
        m_dc.SetViewRect({0, 0, kImageWidth, kImageHeight});
    }

    void Draw() {
        m_surface.Fill(kColorWhite);
        for (const kdc_scene::Polyline& line : kdc_scene::Drawing()) {
            m_dc.DrawPolyline(line.x.data(), line.y.data(), static_cast<int>(line.x.size()),
                              KDC::kCapNone, KDC::kCapNone);
        }
        benchmark::DoNotOptimize(m_surface.GetImage().constBits());
    }

private:
    KSurface m_surface;
    KDC m_dc;
};

class PainterDrawing {
public:
    explicit PainterDrawing(bool antialiased)
        : m_image(kImageWidth, kImageHeight, QImage::Format_RGB32), m_antialiased(antialiased) {
        for (const kdc_scene::Polyline& line : kdc_scene::Drawing()) {
            QPolygonF polygon;
            for (size_t i = 0; i < line.x.size(); ++i) {
                polygon.append(QPointF(line.x[i], line.y[i]));
            }
            m_polygons.push_back(polygon);
        }
    }

    void Draw() {
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
        // The same world-to-device mapping as the context: scale, then half a pixel.
        painter.setTransform(QTransform(0.4, 0, 0, 0.4, 0.5, 0.5));
        painter.setPen(QPen(Qt::black, 0));
        for (const QPolygonF& polygon : m_polygons) {
            painter.drawPolyline(polygon);
        }
        painter.end();
        benchmark::DoNotOptimize(m_image.constBits());
    }

private:
    QImage m_image;
    bool m_antialiased;
    std::vector<QPolygonF> m_polygons;
};

void SetRate(benchmark::State& state) {
    state.counters["segments/s"] =
        benchmark::Counter(kSegments, benchmark::Counter::kIsIterationInvariantRate);
}

template <typename Drawing>
void DrawAlone(benchmark::State& state, Drawing drawing) {
    for (auto _ : state) {
        drawing.Draw();
    }
    SetRate(state);
}

// The context and the painter in turn; the iteration time is the pair's.
void DrawPaired(benchmark::State& state, int drawMode, bool antialiased) {
    ContextDrawing context(drawMode);
    PainterDrawing painter(antialiased);
    using Clock = std::chrono::steady_clock;
    Clock::duration contextTime{}, painterTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        context.Draw();
        const Clock::time_point middle = Clock::now();
        painter.Draw();
        contextTime += middle - start;
        painterTime += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto milliseconds = [iterations](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / iterations;
    };
    state.counters["kdc_ms"] = milliseconds(contextTime);
    state.counters["qpainter_ms"] = milliseconds(painterTime);
    state.counters["ratio"] = milliseconds(contextTime) / milliseconds(painterTime);
}

void BM_KDCSmooth(benchmark::State& state) {
    DrawAlone(state, ContextDrawing(1));
}

void BM_KDCPlain(benchmark::State& state) {
    DrawAlone(state, ContextDrawing(0));
}

void BM_QPainterAliased(benchmark::State& state) {
    DrawAlone(state, PainterDrawing(false));
}

void BM_QPainterAntialiased(benchmark::State& state) {
    DrawAlone(state, PainterDrawing(true));
}

// The goal: smooth drawing through the context within 1.3 times an aliased painter.
void BM_KDCSmoothOverQPainterAliased(benchmark::State& state) {
    DrawPaired(state, 1, false);
}

void BM_KDCPlainOverQPainterAliased(benchmark::State& state) {
    DrawPaired(state, 0, false);
}

void BM_KDCSmoothOverQPainterAntialiased(benchmark::State& state) {
    DrawPaired(state, 1, true);
}

}  // namespace

BENCHMARK(BM_KDCSmoothOverQPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KDCPlainOverQPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KDCSmoothOverQPainterAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KDCSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KDCPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterAntialiased)->Unit(benchmark::kMillisecond);
