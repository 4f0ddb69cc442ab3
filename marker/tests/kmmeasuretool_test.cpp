/*
 * Drives the length-measuring tool through a harness that installs it on a view, feeds clicks,
 * moves, keys and right clicks in model coordinates, and records the prompts, cursors and shown
 * image. A measurement takes two clicks. The report is the last prompt message, given in the
 * current display unit and corrected for the material's shrink. Afterwards the tool clears its
 * rubber line and the document stays unmodified.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "marker/model/arrange/kmarrange.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/tools/ktoomeasurelen.h"

namespace {

class KMMeasureToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Install registers the tool under its id and returns it for the state checks. Unit(0)
        // makes every test start in millimetres.
        tool = h.Install(KTooMeasureLen::kId, std::make_unique<KTooMeasureLen>(h.View()));
        Unit(0);
    }
    // The display unit: 0 millimetre, 1 centimetre.
    void Unit(int index) {
        KLenUnitTable* units = h.Maker().GetLenUnitTable();
        units->SetCurrLenUnit(units->GetAt(index));
    }
    void Shift(bool down) {
        if (down) {
            h.View().OnKeyDown(KMAxisLine::kKeyShift, 1, 0);
        } else {
            h.View().OnKeyUp(KMAxisLine::kKeyShift, 1, 0);
        }
    }

    KMToolHarness h{"vzlay-measure-tool"};
    KTooMeasureLen* tool = nullptr;
};

}  // namespace

TEST_F(KMMeasureToolTest, ReportsTheDisplayedDistance) {
    struct Case {
        const char* what;
        int unit;
        double shrinkX;
        double x0, y0, x1, y1;
        bool shiftWhileMoving, releaseBeforeClick;
        const char* report;
    };
    const Case cases[] = {
        {"one point", 0, 0, 100, 100, 100, 100, false, false, "测量长度 0.000 毫米"},
        {"shift held", 0, 0, 0, 0, 30, 40, true, false, "测量长度 40.000 毫米"},
        {"shift released", 0, 0, 0, 0, 30, 40, true, true, "测量长度 50.000 毫米"},
        {"centimetres", 1, 0, 10, 10, 40, 10, false, false, "测量长度 3.000 厘米"},
        {"shrunk along x", 0, 0.05, 100, 100, 195, 100, false, false, "测量长度 100.000 毫米"},
    };
    for (const Case& c : cases) {
        Unit(c.unit);
        h.Bed().GetMaterial().SetMatRatio(c.shrinkX, 0);
        h.clickExact(c.x0, c.y0);
        EXPECT_EQ(tool->IsIdeal(), 0) << c.what;
        Shift(c.shiftWhileMoving);
        h.moveExact(c.x1, c.y1);
        if (c.releaseBeforeClick) Shift(false);
        h.clickExact(c.x1, c.y1);
        // Shift is released every round, so the next case starts without it.
        Shift(false);
        ASSERT_FALSE(h.Prompt().Messages().empty()) << c.what;
        EXPECT_EQ(h.Prompt().Messages().back(), c.report) << c.what;
        EXPECT_EQ(h.Prompt().Captions().back(), "") << c.what;
        EXPECT_FALSE(tool->GetLine().HasLine()) << c.what;
        EXPECT_EQ(tool->GetLine().GetAxis(), 0) << c.what;
    }
    // Each case adds exactly one message, and measuring never marks the document as changed.
    EXPECT_EQ(h.Prompt().Messages().size(), 5u);
    EXPECT_EQ(h.Modified(), 0);
}

TEST_F(KMMeasureToolTest, DraggedGroupAndRightClick) {
    // While a group is being dragged, clicks draw no measuring line.
    h.Maker().SetDraging(std::make_unique<KMArrange>());
    h.clickExact(10, 10);
    h.clickExact(50, 10);
    EXPECT_FALSE(tool->GetLine().HasLine());
    h.Maker().SetDraging(nullptr);

    h.click(100, 100);
    h.move(300, 200);
    EXPECT_EQ(h.Ui().Cursors().back(), KMBaseTool::kCursorPlain);
    h.WritePng("marker_measure_line.png");
    // The rubber line is red where it runs.
    const KDevicePoint a = h.ToDevice(100, 100), b = h.ToDevice(300, 200);
    const QImage& shown = h.View().GetShownImage().GetImage();
    int red = 0;
    for (int x = a.x; x <= b.x; ++x) {
        // Interpolates y along the line in integers. Checking a band three pixels tall absorbs
        // rounding.
        const int y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        for (int dy = -1; dy <= 1; ++dy) red += shown.pixel(x, y + dy) == qRgb(255, 0, 0);
    }
    EXPECT_GT(red, 50);
    // A right click cancels the measurement, returns the tool to idle and posts no message.
    h.rclick(300, 200);
    EXPECT_FALSE(tool->GetLine().HasLine());
    EXPECT_EQ(tool->IsIdeal(), 1);
    EXPECT_TRUE(h.Prompt().Messages().empty());
}
