// Full and partial repaint of a large drawing: the partial one (a tool's
// rubber band) must cost a copy of the cached image, not a redraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/model/geometry/kpolyline.h"
#include "frame/document/kdocument.h"
#include "core/testing/kheadlessviewhost.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

constexpr int kSegments = 100000;

struct Scene {
    Scene() {
        document.OnNewDocument();
        KFrame* frame = KDocument::GetCurrFrame();
        // One curve of 100,000 segments: adding as many lines one by one
        // would time the frame's duplicate checks instead of the drawing.
        auto curve = std::make_unique<KPolyline>();
        for (int i = 0; i <= kSegments; ++i) {
            curve->m_x.push_back((i * 37) % 1900 + 10 + 40 * std::cos(i));
            curve->m_y.push_back((i * 91) % 1400 + 10 + 40 * std::sin(i));
        }
        frame->AddPolyline(curve.release());
        view.SetDocument(&document);
        view.SetClientSize(2000, 1500);
        view.SetScrollSizes({16383, 16383});
        view.GetKDC()->SetScale(1.0);
        view.EraseBkgnd();
    }
    KDocument document;
    KScrollView view;
    KHeadlessViewHost host{view};
};

void BM_FullRepaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.view.EraseBkgnd();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_PartialRepaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.view.DelayEraseBkgnd(0);
        scene.view.OnEraseBkgnd();
    }
}
BENCHMARK(BM_PartialRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
