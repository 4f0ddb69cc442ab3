#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "platform/testing/kwaitcursorlog.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/ui/kprompt.h"
#include "platform/ui/kwaitcursor.h"
#include "platform/widgets/kmessageboxprompt.h"
#include "platform/widgets/kqtwaitcursor.h"

namespace {
// The override cursor's shape; the arrow when there is none.
Qt::CursorShape Shown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}
}  // namespace

TEST(KWaitCursor, GuardsNestAndTheOutermostTakesItAway) {
    KWaitCursorLog log;
    EXPECT_FALSE(KWaitCursor::IsShown());
    {
        KWaitCursor outer;
        {
            KWaitCursor inner;
            EXPECT_TRUE(KWaitCursor::IsShown());
        }
        EXPECT_TRUE(KWaitCursor::IsShown());
    }
    EXPECT_FALSE(KWaitCursor::IsShown());
    EXPECT_EQ(log.Shown(), (std::vector<bool>{true, false}));
}

// A message box that work under the wait cursor brings up shows the normal
// cursor; the wait cursor comes back for the rest of the work.
TEST(KWaitCursor, AMessageBoxOverTheWorkShowsTheNormalCursor) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    KQtWaitCursor qtCursor;
    KMessageBoxPrompt prompt;
    KPrompt* previous = KPrompt::Installed();
    KPrompt::Install(&prompt);
    Qt::CursorShape overBox = Qt::BlankCursor;
    {
        KWaitCursor wait;
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        QTimer::singleShot(0, [&overBox] {
            overBox = Shown();
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        KPrompt::Message("x");
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    KPrompt::Install(previous);
    EXPECT_EQ(overBox, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
