#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"

namespace {
// A small window shown where the window manager puts it, with a button and
// a line for text.
struct SmallWindow {
    SmallWindow() : button(new QPushButton(QStringLiteral("OK"), &window)), line(new QLineEdit(&window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(line);
        window.resize(300, 200);
        window.show();
    }
    QPoint Centre(const QWidget& widget) const { return widget.mapToGlobal(widget.rect().center()); }

    QWidget window;
    QPushButton* button;
    QLineEdit* line;
};
}  // namespace

TEST(XDisplay, RealPointerAndKeysReachTheWindowTheServerRoutesThemTo) {
    VZ_REQUIRE_X_DISPLAY();
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    SmallWindow small;
    ASSERT_TRUE(XWaitFor([&] { return XIsViewable(small.window) && small.window.isActiveWindow(); }));

    int clicks = 0;
    QObject::connect(small.button, &QPushButton::clicked, [&clicks] { ++clicks; });
    XClick(small.Centre(*small.button));
    EXPECT_TRUE(XWaitFor([&] { return clicks == 1; }));

    XClick(small.Centre(*small.line));
    XKeys(QStringLiteral("a b shift+c"));
    EXPECT_TRUE(XWaitFor([&] { return small.line->text() == QStringLiteral("abC"); })) << small.line->text().toStdString();

    // A window the program grabs the pointer for takes the click from the
    // one under the pointer: what a test of grabs reads.
    small.window.grabMouse();
    XClick(small.Centre(*small.button));
    XRoundTrip();
    EXPECT_EQ(clicks, 1);
    small.window.releaseMouse();
}

TEST(XDisplay, TheStackingOrderAndTheMapStateAreTheServersOwn) {
    VZ_REQUIRE_X_DISPLAY();
    SmallWindow lower;
    ASSERT_TRUE(XWaitFor([&] { return XIsViewable(lower.window); }));
    SmallWindow upper;
    ASSERT_TRUE(XWaitFor([&] { return XIsViewable(upper.window); }));
    EXPECT_TRUE(XWaitFor([&] { return XIsAbove(upper.window, lower.window); }));

    // Raised by the window manager, as a pager asks it: a program's own
    // request to go above the window the user has just been given may be
    // refused as focus stealing.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(lower.window.winId())});
    EXPECT_TRUE(XWaitFor([&] { return XIsAbove(lower.window, upper.window); }));

    upper.window.hide();
    EXPECT_TRUE(XWaitFor([&] { return !XIsViewable(upper.window); }));
    EXPECT_FALSE(XIsAbove(upper.window, lower.window));
}
