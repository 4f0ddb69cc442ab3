/*
 * Drives KViewWidget, the Qt widget that shows a KScrollView, with real Qt events and checks what
 * reaches the tool through the view. The fixture builds a harness with a recording probe tool,
 * wraps the harness view in a 640 by 480 widget, shows it and lets Qt settle before each test.
 * Mouse and wheel events go to the widget's viewport, key events to the widget itself. The tests
 * check how Qt buttons, modifiers, keys and wheel deltas are translated, that the widget shows the
 * view's image and keeps the scroll bars in step, and that ShowNow paints once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoolharness.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KViewWidgetTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // When KWidgetTest skips the test, the members stay empty and nothing further is built.
        if (IsSkipped()) {
            return;
        }
        harness = std::make_unique<KToolHarness>();
        probe = harness->Install(5001, std::make_unique<KProbeTool>());
        widget = std::make_unique<KViewWidget>(harness->View());
        widget->resize(640, 480);
        widget->show();
        // Lets the show and resize events be handled first; the clear then drops anything they
        // produced, so tests see only their own input.
        QApplication::processEvents();
        probe->events.clear();
    }
    void TearDown() override {
        // The widget goes first, so it never outlives the view it was built on.
        widget.reset();
        harness.reset();
    }

    void Send(QEvent& event) { QApplication::sendEvent(widget->viewport(), &event); }
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The global position comes from the viewport, so it matches where the local point is
        // shown.
        QMouseEvent event(type, at, widget->viewport()->mapToGlobal(at), button, buttons, modifiers);
        Send(event);
    }

    std::unique_ptr<KToolHarness> harness;
    KProbeTool* probe = nullptr;
    std::unique_ptr<KViewWidget> widget;
};

}  // namespace

TEST_F(KViewWidgetTest, MouseEventsReachTheToolWithMappedFlags) {
    const QPointF at(30, 40);
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    SendMouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton | Qt::MiddleButton);
    SendMouse(QEvent::MouseMove, QPointF(31, 41), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(probe->events.size(), 5u);
    const char* kinds[] = {"ldown", "lup", "ldbl", "rdown", "move"};
    // Held buttons and modifiers combine: left 1, right 2, shift 4, control 8, middle 16. The
    // release, with no buttons held, gives 0.
    const unsigned flags[] = {1 | 4, 0, 1 | 8, 2 | 16, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(probe->events[i].kind, kinds[i]);
        EXPECT_EQ(probe->events[i].flags, flags[i]) << kinds[i];
    }
    EXPECT_EQ(probe->events[0].device, (KDevicePoint{30, 40}));
    // The world point as the view core maps the pixel.
    KPoint world;
    const KDevicePoint device{30, 40};
    // Maps with the view core itself, so the widget adds no offset of its own.
    harness->View().ViewDPtoLP(&device, &world, 1);
    EXPECT_DOUBLE_EQ(probe->events[0].x, world.x);
}

TEST_F(KViewWidgetTest, KeysBecomeVirtualKeyNumbers) {
    struct Case {
        int key;
        unsigned code;
    };
    const Case cases[] = {
        {Qt::Key_A, 'A'}, {Qt::Key_7, '7'}, {Qt::Key_Backspace, 8}, {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32}, {Qt::Key_Delete, 46}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_F1, 112}, {Qt::Key_F12, 123},
        {Qt::Key_Tab, 0},
    };
    for (const Case& c : cases) {
        // Keys without a mapping, such as Tab, give 0.
        EXPECT_EQ(KViewWidget::VirtualKey(c.key), c.code) << c.key;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // Sent to the widget itself, not to its viewport.
    QApplication::sendEvent(widget.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(widget.get(), &release);
    ASSERT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0].kind, "keydown");
    EXPECT_EQ(probe->events[0].key, 'A');
    EXPECT_EQ(probe->events[1].kind, "char");
    // The char carries the event's text 'a', while keydown carries the virtual key 'A'.
    EXPECT_EQ(probe->events[1].key, 'a');
    EXPECT_EQ(probe->events[2].kind, "keyup");
}

TEST_F(KViewWidgetTest, WheelDeltasAreGatheredIntoNotches) {
    harness->AddPoint(8300, 6700);  // the wheel does nothing over an empty document
    const double scale = harness->View().GetKDC()->GetScale();
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(100, 100), widget->viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        Send(event);
    };
    wheel(60);
    // Half a notch does nothing yet.
    EXPECT_DOUBLE_EQ(harness->View().GetKDC()->GetScale(), scale);
    wheel(60);
    // The second 60 completes 120, one notch up.
    EXPECT_NEAR(harness->View().GetKDC()->GetScale(), scale * 1.1, 1e-12);
    wheel(-240);
    // -240 counts as two notches down: scale * 1.1 / 1.1 / 1.1 = scale / 1.1. So the widget splits
    // the gathered delta into notches, whereas OnMouseWheel zooms one step for any delta.
    EXPECT_NEAR(harness->View().GetKDC()->GetScale(), scale / 1.1, 1e-12);
}

TEST_F(KViewWidgetTest, TheWidgetShowsTheViewImageAndMirrorsTheScrollBars) {
    harness->View().ScrollToPosition({0, 0});
    harness->AddPoint(20, 20);
    harness->AddLine(20, 20, 200, 150);
    harness->View().DelayEraseBkgnd(1);
    // Both images are converted to one format, so their pixels compare exactly.
    const QImage grabbed = widget->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = harness->View().GetShownImage().GetImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), shown.size());
    EXPECT_EQ(grabbed, shown);

    harness->View().ScrollToPosition({300, 200});
    EXPECT_EQ(widget->horizontalScrollBar()->value(), 300);
    EXPECT_EQ(widget->verticalScrollBar()->value(), 200);
    // Moving a scroll bar scrolls the view too.
    widget->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(harness->View().GetScrollPosition().x, 120);
    EXPECT_TRUE(harness->View().HasWindow());
    widget->hide();
    // Hiding the widget leaves the view without a window.
    EXPECT_FALSE(harness->View().HasWindow());
}

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returns false, so the paint still reaches the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

}  // namespace

TEST_F(KViewWidgetTest, ShowNowPaintsAtOnceWhatWasDrawnWithoutRepaintingIt) {
    harness->View().ScrollToPosition({0, 0});
    // Draws first, so the pixel set below lies on a finished picture.
    harness->View().EraseBkgnd(nullptr);
    PaintCounter counter;
    widget->viewport()->installEventFilter(&counter);
    harness->View().GetShownImage().SetPixel(5, 5, kColorBlack);
    harness->View().ShowNow();
    widget->viewport()->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, 1);
    // The pixel survives, so ShowNow showed the image without drawing it again.
    EXPECT_EQ(harness->View().GetShownImage().GetImage().pixel(5, 5), qRgb(0, 0, 0));
    // The view reports the widget's logical DPI.
    EXPECT_EQ(harness->View().GetLogicalDpi().cx, widget->logicalDpiX());
    EXPECT_EQ(harness->View().GetLogicalDpi().cy, widget->logicalDpiY());
}
