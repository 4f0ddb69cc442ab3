// The job preview: fitting, zooming by mouse and wheel, and what it draws.
#include <cmath>

#include "apps/plotdesk/tests/plotdesktestworld.h"
#include "apps/plotdesk/view/plotdeskviewcore.h"
#include "apps/plotdesk/widgets/plotdeskview.h"
#include "platform/surface/ksurface.h"

namespace {

class PlotdeskPreview : public PlotdeskWorld {
protected:
    void SetUp() override {
        Start(Server::kFakeQueue);
        if (IsSkipped()) return;
        // 2000 by 1000 from (100, 50): a black, a blue and a red line.
        m_job = AddJob(MakeJob({{0, {100, 50, 2100, 50}},
                                {1, {100, 550, 2100, 550}},
                                {2, {100, 1050, 2100, 1050}}}));
        List().SetSelFile(m_job);
        Core().SetClientSize(620, 520);
        Core().ZoomAll();
    }
    PlotdeskViewCore& Core() { return m_window->GetViewCore(); }
    KColorRef Pixel(int x, int y) {
        KSurface surface(620, 520);
        Core().Draw(surface);
        return surface.GetPixel(x, y);
    }

    IIPrintFile* m_job = nullptr;
};

TEST_F(PlotdeskPreview, FitsTheJobWithTwentyPixelsToSpare) {
    EXPECT_DOUBLE_EQ(Core().GetScale(), 0.3);  // 600 / 2000 beats 500 / 1000
    EXPECT_DOUBLE_EQ(Core().GetOriginX(), 100);
    EXPECT_DOUBLE_EQ(Core().GetOriginY(), 50);
    int w = 0, h = 0;
    Core().GetScrollSizes(w, h);
    EXPECT_EQ(w, 610);
    EXPECT_EQ(h, 510);
    // A client without room changes nothing.
    Core().SetClientSize(15, 15);
    Core().ZoomAll();
    EXPECT_DOUBLE_EQ(Core().GetScale(), 0.3);
}

TEST_F(PlotdeskPreview, ClicksSmallDragsAndTheWheelZoomByASixth) {
    Core().LButtonDown(300, 200);
    Core().LButtonUp(300, 200);
    EXPECT_DOUBLE_EQ(Core().GetScale(), 0.3 * 1.2);
    EXPECT_DOUBLE_EQ(Core().GetOriginX(), 100);
    // 3 pixels are 8.3 world units: a click.
    Core().LButtonDown(300, 200);
    Core().MouseMove(303, 203);
    ASSERT_TRUE(Core().GetDragRect().has_value());
    Core().LButtonUp(303, 203);
    EXPECT_FALSE(Core().GetDragRect().has_value());
    EXPECT_NEAR(Core().GetScale(), 0.3 * 1.2 * 1.2, 1e-12);
    const double before = Core().GetScale();
    Core().MouseWheel(120);
    EXPECT_NEAR(Core().GetScale(), before * 1.2, 1e-12);
    Core().MouseWheel(-120);
    EXPECT_NEAR(Core().GetScale(), before, 1e-12);
}

TEST_F(PlotdeskPreview, ADragZoomsToItsRectangleInTheClientsProportions) {
    // From world (100, 50) to (100 + 310 / 0.3, 50 + 100 / 0.3).
    Core().LButtonDown(0, 0);
    Core().LButtonUp(310, 100);
    // Wider than the client's 620:520: the width decides.
    EXPECT_NEAR(Core().GetScale(), 2.0 * 0.3, 1e-9);
    EXPECT_NEAR(Core().GetOriginX(), 100, 1e-6);
    // Right-click fits again.
    Core().RButtonDown();
    EXPECT_DOUBLE_EQ(Core().GetScale(), 0.3);
}

TEST_F(PlotdeskPreview, DrawsPaperLinesByTheirValueAndPageBoundaries) {
    EXPECT_EQ(Pixel(610, 5), KRgb(192, 192, 192));   // beyond the paper
    EXPECT_EQ(Pixel(300, 100), kColorWhite);          // paper
    EXPECT_EQ(Pixel(300, 0), kColorBlack);            // data 0
    EXPECT_EQ(Pixel(300, 150), KRgb(0, 0, 255));      // data 1
    EXPECT_EQ(Pixel(300, 300), KRgb(255, 0, 0));      // data 2
    // Pages of 1000 × 400 world units, two across and three down.
    m_queue->Get().pageLength = 1000;
    m_queue->Get().pageWidth = 400;
    m_queue->Get().pagesAcross = 2;
    m_queue->Get().pagesDown = 3;
    KSurface surface(620, 520);
    Core().Draw(surface);
    // x = 1000 lies at (1000 - 100) × 0.3 = 270; y = 400 at 105, 800 at 225.
    int blueOnColumn = 0, blueOnRow = 0;
    for (int y = 0; y < 300; ++y) blueOnColumn += surface.GetPixel(270, y) == KRgb(0, 0, 255);
    for (int x = 0; x < 600; ++x) blueOnRow += surface.GetPixel(x, 105) == KRgb(0, 0, 255);
    EXPECT_GT(blueOnColumn, 50);
    EXPECT_LT(blueOnColumn, 300);  // dash-dot: gaps
    EXPECT_GT(blueOnRow, 100);
    EXPECT_LT(blueOnRow, 600);     // dotted
    surface.SavePng((TestOutputDir() / "plotdesk_preview.png").string());
}

}  // namespace
