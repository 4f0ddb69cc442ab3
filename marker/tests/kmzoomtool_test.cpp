/*
 * Tests the full-zoom tool. Dragging a box zooms in, and a right click first goes back to the zoom
 * before the last box, then zooms out by two. Each zoom plays a ten-frame animation, which the
 * fixture records by comparing every shown frame with a copy of the picture taken just before the
 * zoom. Scales beyond the limits leave the view, scroll and history untouched. ZoomFullH and
 * ZoomFullV fit the bed without any animation.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "marker/model/arrange/kmarrange.h"
#include "marker/testing/kmidleplayer.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoolmzoomfull.h"

namespace {

class KMZoomToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.View().SetScrollSizes(KMScrollView::kScrollTotal);
        tool = h.Install(KToolMZoomFull::kId, std::make_unique<KToolMZoomFull>(h.View()));
        // Every frame the host shows runs OnFrame, so frames are measured as they appear.
        h.Host().OnShowNow([this] { OnFrame(); });
    }
    double Scale() { return h.View().GetKDC()->GetScale(); }
    KDevicePoint Scroll() { return h.View().GetScrollPosition(); }
    // Drags a box from a to b; the animation's frames are recorded against
    // the view as it was shown before the release.
    void Box(double ax, double ay, double bx, double by) {
        h.press(ax, ay);
        h.move(bx, by);
        StartRecording();
        // The release goes straight to the view's button-up handler, after the reference is taken.
        h.View().OnLButtonUp(0, h.ToDevice(bx, by));
    }
    void RightClick() {
        // Painting first makes the reference hold the current picture rather than a stale one.
        h.Paint();
        StartRecording();
        h.rclick(300, 300);
    }
    void StartRecording() {
        m_reference = h.View().GetShownImage().GetImage().copy();
        m_reaches.clear();
        h.Host().ClearFrames();
    }
    // Per frame: how far from the view's middle column the animation
    // changed pixels, -1 for none.
    void OnFrame() {
        // Frames shown before any recording are ignored.
        if (m_reference.isNull()) return;
        const QImage& shown = h.View().GetShownImage().GetImage();
        const int middle = shown.width() / 2;
        int reach = -1;
        for (int y = 0; y < shown.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(m_reference.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                // A frame's reach is the largest horizontal distance from the middle column of any
                // pixel that differs from the reference.
                if (a[x] != b[x]) reach = std::max(reach, std::abs(x - middle));
            }
        }
        m_reaches.push_back(reach);
    }
    // Ten frames, ten pauses of 10 ms, the boxes shrinking (out) or growing.
    void ExpectAnimation(bool out, const char* what) {
        // Waits come from the host: an animation must pause exactly ten times, each for 10 ms.
        ASSERT_EQ(h.Host().Waits().size(), 10u) << what;
        for (auto pause : h.Host().Waits()) EXPECT_EQ(pause, std::chrono::milliseconds(10)) << what;
        std::vector<int> drawn;
        for (int reach : m_reaches) {
            if (reach >= 0) drawn.push_back(reach);
        }
        ASSERT_GE(drawn.size(), 9u) << what;
        // Frames with no change are dropped. Zooming out needs each reach strictly smaller than
        // the last, and zooming in needs it never smaller.
        for (size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i] < drawn[i - 1], out)
                << what << " frame " << i << ": " << drawn[i - 1] << " then " << drawn[i];
        }
    }

    KMToolHarness h{"vzlay-zoom-tool"};
    KToolMZoomFull* tool = nullptr;
    QImage m_reference;
    std::vector<int> m_reaches;
};

}  // namespace

TEST_F(KMZoomToolTest, ScalesBeyondTheLimitsChangeNothing) {
    struct Case {
        const char* what;
        double scale;
        bool rightClick;
    };
    // A 20 mm box at a pixel a millimetre asks for 30; out by two from
    // 0.015 for 0.0075.
    const Case cases[] = {{"into a box", 1, false}, {"out by two", 0.015, true}};
    for (const Case& c : cases) {
        h.SetScale(c.scale);
        h.View().ScrollToPosition({40, 30});
        if (c.rightClick) {
            RightClick();
        } else {
            Box(100, 100, 120, 120);
        }
        // An out-of-range request leaves scale and scroll as they were, plays no animation and
        // stores no history.
        EXPECT_DOUBLE_EQ(Scale(), c.scale) << c.what;
        EXPECT_EQ(Scroll(), (KDevicePoint{40, 30})) << c.what;
        EXPECT_TRUE(h.Host().Waits().empty()) << c.what;
        EXPECT_FALSE(tool->HasHistory()) << c.what;
    }
}

TEST_F(KMZoomToolTest, RightClicksGoBackOnceThenOutByTwo) {
    // Something to see in the picture.
    auto piece = std::make_unique<KMMarkEnding>();
    piece->GetOuterOutline() = kmsample::Rect(150000, 150000, 300000, 250000, true);
    auto group = std::make_unique<KMArrange>();
    group->Add(std::move(piece));
    group->_InitRect();
    h.Bed().AddArrange(std::move(group));
    // The 300 by 200 box fits at scale 3, and the second 100 by 50 box fits at scale 10.
    Box(100, 100, 400, 300);
    ExpectAnimation(false, "first zoom-in");
    const double first = Scale();
    const KDevicePoint firstScroll = Scroll();
    EXPECT_NEAR(first, 3, 1e-9);
    EXPECT_EQ(firstScroll, (KDevicePoint{120, 120}));
    h.WritePng("marker_zoom_box.png");
    Box(150, 150, 250, 200);
    ExpectAnimation(false, "second zoom-in");
    EXPECT_NEAR(Scale(), 10, 1e-9);

    // Going back restores the scale and scroll that held before the last box, and then no history
    // is left.
    RightClick();
    ExpectAnimation(true, "back");
    EXPECT_DOUBLE_EQ(Scale(), first);
    EXPECT_EQ(Scroll(), firstScroll);
    EXPECT_FALSE(tool->HasHistory());

    RightClick();
    ExpectAnimation(true, "out by two");
    // With no history, a right click halves the scale.
    EXPECT_NEAR(Scale(), first / 2, 1e-9);
    EXPECT_FALSE(tool->HasHistory());
}

TEST_F(KMZoomToolTest, AThinBoxIsAClickAndWorksDuringARun) {
    // While a run is simulated, the tool still reports itself usable.
    KMIdlePlayer player(h.Maker());
    EXPECT_EQ(tool->IsUsable(), 1);
    h.SetScale(0.5);
    // 10 mm high: a click about (1350, 505) at a pixel a millimetre.
    Box(1300, 500, 1400, 510);
    ExpectAnimation(false, "click");
    EXPECT_NEAR(Scale(), 1, 1e-9);
    const KDevicePoint centre = h.ToDevice(1350, 505);
    EXPECT_NEAR(centre.x, 500, 1);
    EXPECT_NEAR(centre.y, 300, 1);
    EXPECT_TRUE(tool->HasHistory());
    // The zoom cursor is the last one set.
    EXPECT_EQ(h.Ui().Cursors().back(), KToolMZoomFull::kCursorZoom);
}

TEST_F(KMZoomToolTest, ZoomFullFitsTheLongerSide) {
    h.Bed().GetBedInfo().SetLength(10000);
    h.View().ScrollToPosition({40, 30});
    KToolMZoomFull::ZoomFullH(h.View());
    EXPECT_EQ(Scroll(), (KDevicePoint{0, 0}));
    // The length across the width less 20 pixels.
    EXPECT_NEAR(h.ToDevice(10000, 0).x - h.ToDevice(0, 0).x, 980, 1);
    KToolMZoomFull::ZoomFullV(h.View());
    // The fabric width down the height less 20 pixels and 10 more.
    EXPECT_NEAR(h.ToDevice(0, 1500).y - h.ToDevice(0, 0).y, 570, 1);
    EXPECT_TRUE(h.Host().Waits().empty());
    EXPECT_FALSE(tool->HasHistory());
    // Nothing without a bed.
    h.Maker().GetLayer()->EmptyData();
    h.SetScale(2);
    KToolMZoomFull::ZoomFullH(h.View());
    EXPECT_DOUBLE_EQ(Scale(), 2);
}
