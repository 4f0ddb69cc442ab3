// Traceboard starts on every layout a user can save: 裁片中心 docked on each
// side and floating, its toolbar in the menu bar's row, down a side and
// floating, the menu bar floating, the window maximised and not. Each
// layout is made by the program's own window on a real display and closed
// there; the program itself then starts on it.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QSettings>

#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/tests/traceboarddisplayfixture.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
// The main window's title, a new document's: not the messages' own.
const QString kMainTitle = QStringLiteral(" - ") + QString::fromUtf8(TraceboardTitles::kAppTitle);

class TraceboardSavedLayoutStart : public TraceboardDisplayFixture<> {
protected:
    TraceboardSavedLayoutStart() : TraceboardDisplayFixture("saved-layout") {}
};

TEST_F(TraceboardSavedLayoutStart, TheProgramStartsOnEachSavedLayoutAndAgainAfterClosingNormally) {
    using Row = KSavedLayoutRow<CMainFrame>;
    const Row rows[] = {
        {"裁片中心 docked at the right, maximised", true,
         [](CMainFrame& w) { DockAlone(w, *w.GetPiecePane(), Qt::RightDockWidgetArea); }},
        {"裁片中心 across the top, the toolbar down the right", false,
         [](CMainFrame& w) {
             DockAlone(w, *w.GetPiecePane(), Qt::TopDockWidgetArea);
             w.addToolBar(Qt::RightToolBarArea, w.GetToolBar());
         }},
        {"裁片中心, the toolbar and the menu bar floating, maximised", true,
         [](CMainFrame& w) {
             w.GetPiecePane()->setFloating(true);
             FloatToolBar(*w.GetToolBar(), QPoint(300, 300));
             FloatToolBar(*w.GetMenuBarHost(), QPoint(300, 400));
         }},
        {"裁片中心 at the bottom, the toolbar beside the menu bar", false,
         [](CMainFrame& w) {
             DockAlone(w, *w.GetPiecePane(), Qt::BottomDockWidgetArea);
             w.insertToolBar(w.GetMenuBarHost(), w.GetToolBar());
         }},
    };
    const QString settingsFile = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                           QString::fromUtf8(TraceboardTitles::kSettingsName), QStringLiteral("Traceboard"))
                                     .fileName();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(settingsFile);
        {
            CMainFrame window(*m_document);
            window.InstallView(*m_view);
            ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, row.maximised));
            ASSERT_TRUE(window.NewDocument());
            row.arrange(window);
            XRoundTrip();
            ASSERT_TRUE(window.close());
        }
        ASSERT_TRUE(QFile::exists(settingsFile));
        // With no digitizer at its port the program says so twice at each
        // start: that its port did not open, and so it has none.
        ExpectStartsOnSavedLayout(QStringLiteral(VZ_TRACEBOARD_PROGRAM), {}, kMainTitle, settingsFile, [] {
            AnswerMessageBoxes(QString::fromUtf8(TraceboardTitles::kAppTitle), 2);
        });
    }
}

}  // namespace
