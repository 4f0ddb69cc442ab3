// A second view on the view core: its own picture, a world that starts
// 20 mm in, a ruler strip that takes the mouse before the tool, and a wheel
// that scrolls sideways. Driven by the same driver as the design view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktool.h"
#include "core/testing/kpendingrepaintcheck.h"
#include "core/testing/kviewdriver.h"
#include "core/view/kviewcore.h"
#include "core/view/kxoroutline.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

namespace {

constexpr KColorRef kBlue = 0xFF0000;   // 0x00BBGGRR
constexpr KColorRef kGreen = 0x00C000;

// Lines are drawn smoothed: a pixel of the colour within a pixel of the
// point, each channel within a tolerance.
bool ColourNear(const KSurface& surface, KDevicePoint at, KColorRef want) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const KColorRef got = surface.GetPixel(at.x + dx, at.y + dy);
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((got >> shift) & 0xFF);
                const int b = static_cast<int>((want >> shift) & 0xFF);
                near = near && (a - b <= 48 && b - a <= 48);
            }
            if (near) {
                return true;
            }
        }
    }
    return false;
}

// Records the mouse messages that reach it, in world millimetres, and draws
// a short green stroke at the last one.
class RecordingTool : public KTool {
public:
    void OnLButtonDown(unsigned, KDevicePoint, KPoint w) override { Note("down", w); }
    void OnMouseMove(unsigned, KDevicePoint, KPoint w) override { Note("move", w); }
    void OnRButtonDown(unsigned, KDevicePoint, KPoint w) override { Note("rdown", w); }
    void OnChar(unsigned key, unsigned, unsigned) override { chars.push_back(key); }
    void OnDraw(KDC* dc) override {
        ++draws;
        KPenScope pen(dc, kGreen, KPen::kSolid, 3);
        dc->DrawLine(last.x, last.y, last.x + 30, last.y, 0, 0);
    }

    std::vector<std::string> kinds;
    std::vector<unsigned> chars;
    KPoint last;
    int draws = 0;

private:
    void Note(const char* kind, const KPoint& world) {
        kinds.emplace_back(kind);
        last = KPoint(world.x, world.y);
    }
};

// A bed view: the world starts 20 mm right of and below the client's corner,
// a blue line marks the world's top edge, the top 4 pixels are a ruler whose
// own tool takes the mouse there, and the wheel scrolls by a line sideways.
class StripView : public KViewCore {
public:
    static constexpr int kRulerHeight = 4;
    static constexpr double kOrigin = 20;

    StripView() {
        SetScrollSizes({4000, 4000}, {}, {50, 50});
        GetToolCommands().AddTool(1, std::make_unique<RecordingTool>(), 0);
        GetToolCommands().SetCurrTool(1);
    }

    RecordingTool& Tool() { return *static_cast<RecordingTool*>(GetToolCommands().GetCurrTool()); }
    RecordingTool ruler;
    // A second blue stroke, at (140..160, 100).
    bool marked = false;

    void OnDraw(KSurface* surface) override {
        KDC* dc = GetKDC(surface);
        {
            KPenScope pen(dc, kBlue, KPen::kSolid, 3);
            dc->DrawLine(0, 0, 300, 0, 0, 0);
            if (marked) dc->DrawLine(140, 100, 160, 100, 0, 0);
        }
    }
    int OnMouseWheel(unsigned, int delta, KDevicePoint) override {
        const KDevicePoint at = GetScrollPosition();
        ScrollToPosition({at.x - delta / kWheelDelta * GetLineSize().cx, at.y});
        return 0;
    }

protected:
    void PrepareKDC(KDC& dc) override { dc.Attach(KCoordinate(kOrigin, kOrigin)); }
    void RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                    KPoint world) override {
        if (device.y < kRulerHeight) {
            (ruler.*handler)(flags, device, world);
            return;
        }
        KViewCore::RouteMouse(handler, flags, device, world);
    }

public:
    void Zoom(KDevicePoint at) { ZoomAbout(at, true, 1.25); }
};

// A box from where the left button went down to the pointer, drawn red:
// laid over the picture by the repaints as the select tools lay theirs, or
// (straight) drawn in not-XOR onto the shown image at every move as the
// piece move draws its box.
class BoxTool : public KTool {
public:
    BoxTool(KViewCore& view, bool straight) : m_view(view), m_straight(straight) {}

    void OnLButtonDown(unsigned, KDevicePoint, KPoint w) override {
        anchor = corner = KPoint(w.x, w.y);
        m_down = true;
        Update();
    }
    void OnMouseMove(unsigned, KDevicePoint, KPoint w) override {
        if (!m_down) return;
        corner = KPoint(w.x, w.y);
        Update();
    }
    void OnDraw(KDC* dc) override {
        if (m_down && !m_straight && !hidden) DrawBox(dc, anchor, corner);
    }

    KPoint anchor, corner;
    // The repaints leave the box out: the picture alone.
    bool hidden = false;

private:
    static void DrawBox(KDC* dc, const KPoint& a, const KPoint& b) {
        KPenScope pen(dc, kRed);
        dc->DrawBox(a.x, a.y, b.x, b.y);
    }
    void Update() {
        if (!m_straight) {
            m_view.DelayEraseBkgnd(0);
            return;
        }
        m_outline.Erase();
        m_outline.Draw(m_view, [a = anchor, b = corner](KDC* dc) { DrawBox(dc, a, b); });
    }

    static constexpr KColorRef kRed = 0x0000FF;
    KViewCore& m_view;
    bool m_straight;
    bool m_down = false;
    KXorOutline m_outline;
};

// Where the shown image differs from the picture alone: every such pixel
// lies on the edges of the box between the client points (within the two
// pixels a smoothed line may spread), and the edges are drawn.
void ExpectOnlyTheBox(const QImage& shown, const QImage& picture, KDevicePoint a, KDevicePoint b,
                      const std::string& name) {
    ASSERT_EQ(shown.size(), picture.size()) << name;
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const auto near = [](int v, int edge) { return std::abs(v - edge) <= 2; };
    int onBox = 0, stray = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == picture.pixel(x, y)) continue;
            const bool inX = x >= left - 2 && x <= right + 2;
            const bool inY = y >= top - 2 && y <= bottom + 2;
            const bool edge = (inY && (near(x, left) || near(x, right))) ||
                              (inX && (near(y, top) || near(y, bottom)));
            ++(edge ? onBox : stray);
        }
    }
    EXPECT_EQ(stray, 0) << name << ": pixels of another box left";
    EXPECT_GT(onBox, right - left + bottom - top) << name << ": the box is not drawn";
}

}  // namespace

TEST(KViewCoreHooks, AnotherViewMapsRoutesScrollsAndPaintsThroughItsHooks) {
    StripView view;
    KViewDriver driver(view, {400, 300});
    view.GetKDC()->SetScale(1.0);
    KViewCore plain;
    KViewDriver plainDriver(plain, {400, 300});
    plain.GetKDC()->SetScale(1.0);

    // The world's origin lies where the plain core shows (20, 20).
    const KDevicePoint origin = driver.ToDevice(0, 0);
    const KDevicePoint shifted = plainDriver.ToDevice(StripView::kOrigin, StripView::kOrigin);
    EXPECT_EQ(origin.x, shifted.x);
    EXPECT_EQ(origin.y, shifted.y);

    // Below the ruler the tool gets the message in the view's own world.
    driver.click(40, 30);
    ASSERT_EQ(view.Tool().kinds, std::vector<std::string>({"down"}));
    EXPECT_NEAR(view.Tool().last.x, 40, 1.5);
    EXPECT_NEAR(view.Tool().last.y, 30, 1.5);
    // In the ruler strip the ruler's tool gets it instead.
    view.OnLButtonDown(KViewCore::kFlagLButton, {10, 1});
    view.OnMouseMove(0, {12, 2});
    EXPECT_EQ(view.ruler.kinds, std::vector<std::string>({"down", "move"}));
    EXPECT_EQ(view.Tool().kinds.size(), 1u);
    // Keys still reach the current tool.
    driver.key('A');
    EXPECT_EQ(view.Tool().chars, std::vector<unsigned>({'A'}));

    // The wheel scrolls sideways and leaves the scale alone.
    view.ScrollToPosition({200, 0});
    const double scale = view.GetKDC()->GetScale();
    view.OnMouseWheel(0, -KViewCore::kWheelDelta, {50, 50});
    EXPECT_EQ(view.GetScrollPosition().x, 250);
    EXPECT_EQ(view.GetKDC()->GetScale(), scale);
    view.ScrollToPosition({0, 0});

    // Full paint: the view's own picture with the tool's stroke; then a
    // partial one after the tool moved: the cache plus the tool only.
    view.DelayEraseBkgnd(1);
    ASSERT_TRUE(driver.Paint());
    const KSurface& shown = view.GetShownImage();
    const KDevicePoint edge = driver.ToDevice(150, 0);
    EXPECT_TRUE(ColourNear(shown, edge, kBlue));
    const KDevicePoint stroke = driver.ToDevice(55, 30);
    EXPECT_TRUE(ColourNear(shown, stroke, kGreen));
    const int draws = view.Tool().draws;
    driver.move(100, 100);
    view.DelayEraseBkgnd(0);
    ASSERT_TRUE(driver.Paint());
    EXPECT_EQ(view.Tool().draws, draws + 1);
    const KDevicePoint moved = driver.ToDevice(115, 100);
    EXPECT_TRUE(ColourNear(view.GetShownImage(), moved, kGreen));
    EXPECT_TRUE(view.GetShownImage().SavePng((TestOutputDir() / "core_second_view.png").string()));
}

// A quick repaint asked for after a full one, before the window painted,
// still gets the full one.
TEST(KViewCoreHooks, AFullRepaintAskedForStaysAskedForUntilMade) {
    StripView view;
    KViewDriver driver(view, {400, 300});
    view.GetKDC()->SetScale(1.0);
    kpendingrepaint::Check(
        driver, [&](bool on) { view.marked = on; },
        [&] { return ColourNear(view.GetShownImage(), driver.ToDevice(150, 100), kBlue); });
}

// A box that follows the pointer, when the view changes under it (a new
// client size, a scroll, a zoom, a repaint of the picture) between two
// moves: after the next move only the box to the pointer shows, whether the
// repaints lay it over the cached picture or it is drawn straight onto the
// shown image.
TEST(KViewCoreHooks, AFollowingBoxLeavesNothingWhenTheViewChangesUnderIt) {
    const struct {
        const char* what;
        std::function<void(StripView&)> change;
    } changes[] = {
        {"new client size", [](StripView& v) { v.SetClientSize(360, 260); v.DelayEraseBkgnd(1); }},
        {"scroll", [](StripView& v) { v.OnHScroll(30); }},
        {"zoom", [](StripView& v) { v.Zoom({200, 150}); }},
        {"repaint now", [](StripView& v) { v.EraseBkgnd(nullptr); }},
        {"repaint asked for", [](StripView& v) { v.DelayEraseBkgnd(1); }},
    };
    for (const bool straight : {false, true}) {
        for (const auto& c : changes) {
            const std::string name =
                std::string(c.what) + (straight ? ", drawn straight" : ", laid over");
            StripView view;
            KViewDriver driver(view, {400, 300});
            view.GetKDC()->SetScale(1.0);
            view.GetToolCommands().AddTool(2, std::make_unique<BoxTool>(view, straight), 0);
            view.GetToolCommands().SetCurrTool(2);
            auto& tool = *static_cast<BoxTool*>(view.GetToolCommands().GetCurrTool());
            view.DelayEraseBkgnd(1);
            driver.Paint();
            driver.press(60, 60);
            driver.move(200, 150);
            driver.Paint();
            c.change(view);
            driver.Paint();
            driver.move(120, 100);
            driver.Paint();

            const QImage shown = view.GetShownImage().GetImage().copy();
            tool.hidden = true;
            KSurface picture(1, 1);
            view.EraseBkgnd(&picture);
            tool.hidden = false;
            ExpectOnlyTheBox(shown, picture.GetImage(),
                             driver.ToDevice(tool.anchor.x, tool.anchor.y),
                             driver.ToDevice(tool.corner.x, tool.corner.y), name);
        }
    }
}
