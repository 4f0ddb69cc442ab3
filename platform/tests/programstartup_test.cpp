// What the programs' mains set up: the program's title, which captions
// message boxes but is no suffix of window titles; the program's icon, which
// the about box shows; and the seam that ends a program once its first window
// has painted.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kaboutdialog.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kfirstpaintexit.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kprogramicon.h"

namespace {

class ProgramStartup : public KWidgetTest {
protected:
    void TearDown() override {
        KApplicationTitle::Set(QString());
        ::unsetenv(KFirstPaintExit::kVariable);
    }

    // The application's loop run until something ends it; a bound that
    // fails the test rather than hanging it.
    static int RunLoop() {
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        bound.start(30000);
        return QCoreApplication::exec();
    }
};

// Qt appends an application display name to every window title the window
// system shows ("Layplan - Corvane排料9.2 — Corvane排料"): the title must not
// become one, yet boxes without a caption of their own carry it.
TEST_F(ProgramStartup, TheTitleCaptionsMessageBoxesWithoutSuffixingWindows) {
    KApplicationTitle::Set(QString::fromUtf8("Corvane排料"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(KApplicationTitle::Get(), QString::fromUtf8("Corvane排料"));

    KScriptedDialogRunner runner;
    KMessageBoxPrompt prompt;
    KPrompt::Install(&prompt);
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
        runner.Queue([&captions](QDialog& shown) {
            captions << shown.windowTitle();
            shown.reject();
        });
    }
    KPrompt::Message("文件已损坏");
    KPrompt::Ask("保存吗?");
    KPrompt::Message("文件已损坏", "打开");
    KPrompt::Install(nullptr);
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("Corvane排料"), QString::fromUtf8("Corvane排料"),
                                     QString::fromUtf8("打开")}));

    // Without a title set, Qt's own name for the application.
    KApplicationTitle::Set(QString());
    EXPECT_EQ(KApplicationTitle::Get(), QGuiApplication::applicationDisplayName());
}

// The program's icon, given to every window at start, is the about box's
// picture when the program names none.
TEST_F(ProgramStartup, AboutBoxesShowTheProgramsIcon) {
    const QIcon program = KProgramIcon::Make([](QPainter& painter) { painter.fillRect(4, 4, 24, 24, Qt::red); });
    const auto shows = [](const QIcon& icon) {
        KAboutDialog about(QStringLiteral("关于"), QStringLiteral("2005"), QString(), nullptr);
        return about.GetIconLabel()->pixmap().toImage() == icon.pixmap(32, 32).toImage();
    };
    QApplication::setWindowIcon(program);
    EXPECT_TRUE(shows(program));
    QApplication::setWindowIcon(QIcon());
    EXPECT_FALSE(shows(program));
    EXPECT_TRUE(shows(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)));
}

// With the variable set, a program ends with status 0 at its first window's
// paint, the window still open; a floating bar or start-up picture painting
// first does not end it.
TEST_F(ProgramStartup, FirstPaintEndsTheProgramOnlyWhenAsked) {
    {
        KFirstPaintExit unasked;
        QMainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(RunLoop(), 3);
    }

    ::setenv(KFirstPaintExit::kVariable, "1", 1);
    {
        KFirstPaintExit asked;
        QWidget bar(nullptr, Qt::Tool);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        QApplication::processEvents();
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(RunLoop(), 3);

        QMainWindow window;
        window.show();
        EXPECT_EQ(RunLoop(), 0);
        EXPECT_TRUE(window.isVisible());
    }
    // A box shown at start paints first: it ends, and so does the main loop
    // the program enters after it.
    {
        KFirstPaintExit asked;
        QDialog box;
        QTimer bound;
        QObject::connect(&bound, &QTimer::timeout, &box, [&box] { box.done(3); });
        bound.start(30000);
        EXPECT_EQ(box.exec(), 0);
        EXPECT_EQ(RunLoop(), 0);
    }
}

}  // namespace
