#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>

#include "core/model/geometry/kpoint.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/engines/kmaplayer_clever.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/view/kmscrollview.h"
#include "marker/widgets/kmqtplacementsink.h"
#include "marker/widgets/kmviewwindow.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KMViewWindowTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-view-window");
        KMBed& bed = m_maker->Bed();
        bed.GetBedInfo().SetLength(3000);
        bed.GetMaterial().SetMatWidth(1500);
        bed.GetMaterial().SetStrip(60, 80);
        bed.GetSplitGrid().AddXSplit(800);
        bed.GetSplitGrid().AddXSplit(1600);
        bed.GetSplitGrid().AddYSplit(700);
        auto file = std::make_unique<KMFile>();
        auto group = std::make_unique<KMPatternGroup>();
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(kmsample::Piece("前片", 0, 0, 400000, 300000));
        m_source = pattern->GetAt(0);
        group->Add(std::move(pattern));
        file->Add(std::move(group));
        bed.AddFile(std::move(file));
        bed.GetPutOutControl().SetAt(14, 1);
    }

    std::unique_ptr<KMTestMaker> m_maker;
    KMMarkEnding* m_source = nullptr;
};

}  // namespace

TEST_F(KMViewWindowTest, ShowsTheBedWithStripesAndRulers) {
    KMScrollView view(*m_maker->maker);
    KMViewWindow window(view);
    window.resize(1000, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view.OnAutoMarkUpdate({100000, 200000, m_source, 1, 0});
    view.DelayEraseBkgnd(1);
    QApplication::processEvents();
    const QImage shown = window.grab().toImage();
    EXPECT_TRUE(shown.save(QString::fromStdString((TestOutputDir() / "marker_view_window.png").string())));
    // The fit put the bed's width into the window's height.
    const double pixels = view.GetKDC()->LToDLen(1500);
    EXPECT_GT(pixels, 400);
    EXPECT_LT(pixels, 620);
    // The rulers: light cyan with the split lines' marks.
    const KDevicePoint split = [&] {
        const KPoint at(800, 0);
        KDevicePoint d;
        view.ViewLPtoDP(&d, &at, 1);
        return d;
    }();
    EXPECT_EQ(view.GetShownImage().GetPixel(split.x, 1), KMScrollView::kSplitColor);
    EXPECT_EQ(view.GetShownImage().GetPixel(split.x + 20, 1), KMScrollView::kRulerColor);
}

TEST_F(KMViewWindowTest, QtSinkLaysPlacementsOnTheUserInterfaceThread) {
    KMScrollView view(*m_maker->maker);
    KViewWidget widget(view);
    widget.resize(800, 500);
    KMQtPlacementSink sink(view);
    std::atomic<bool> done{false};
    std::atomic<int> seen{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            sink.OnAutoMarkUpdate({i * 500000, 0, m_source, 1, 0});
            // The sink returns only once the bed holds the placement.
            seen = static_cast<int>(m_maker->Bed().GetArrange().size());
        }
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(seen.load(), 3);
    EXPECT_EQ(m_maker->Bed().GetArrange().size(), 3u);
    // From the user-interface thread itself it goes straight through.
    sink.OnAutoMarkUpdate({1500000, 0, m_source, 1, 0});
    EXPECT_EQ(m_maker->Bed().GetArrange().size(), 4u);
}

// Work a run hands over that runs out of memory on the user-interface thread
// throws on the worker, whose run it ends; the event loop and the sink go on.
TEST_F(KMViewWindowTest, QtSinkHandsRunningOutOfMemoryBackToTheWorker) {
    if (!KAllocationFailure::Available()) GTEST_SKIP() << "memory cannot be made to run out here";
    KMScrollView view(*m_maker->maker);
    KMQtPlacementSink sink(view);
    std::atomic<bool> done{false};
    std::atomic<bool> refused{false};
    std::thread worker([&] {
        try {
            sink.Apply([] {
                const KAllocationFailure failure(0);
                (void)std::make_unique<int>(1);
            });
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        sink.OnAutoMarkUpdate({0, 0, m_source, 1, 0});
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(refused.load());
    EXPECT_EQ(m_maker->Bed().GetArrange().size(), 1u);
}

// The user-interface thread keeps serving a timer while a run lays its
// placements through the sink, and the timer stops the run: the worker
// waiting on this thread is let go, and nothing it handed over arrives
// after the stop.
TEST_F(KMViewWindowTest, QtSinkKeepsATimerFiringAndStopsFromIt) {
    m_source->SetLDouble(200);
    KMBed& bed = m_maker->Bed();
    KMScrollView view(*m_maker->maker);
    KMQtPlacementSink sink(view);
    KMCleverData record;
    record.left = 1;
    KMAPlayer::Install(std::make_unique<KMAPlayer_Clever>(sink, *m_maker->maker,
                                                          KMLayer::CleverData(200, record)));
    int ticks = 0;
    bool stopped = false;
    size_t atStop = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Stops mid-run: after some ticks and once placements have come
        // through (the worker runs at idle priority and may start late on a
        // loaded machine).
        if (++ticks < 10 || stopped || bed.GetArrange().empty()) return;
        KMAPlayer::Stop();
        stopped = true;
        atStop = bed.GetArrange().size();
    });
    timer.start(5);
    KMAPlayer::Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stopped && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    timer.stop();
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(KMAPlayer::IsPlaying());
    EXPECT_GT(atStop, 0u);
    EXPECT_LT(atStop, 200u);
    QCoreApplication::processEvents();
    EXPECT_EQ(bed.GetArrange().size(), atStop);
}
