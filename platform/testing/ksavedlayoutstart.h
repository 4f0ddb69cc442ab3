#pragma once

// Saved layouts made by a program's own main window on the test display,
// the way a user makes them, and the real program started on each of them.

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QProcess>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QToolBar>

#include <functional>
#include <memory>

#include "platform/testing/kstackinglog.h"
#include "platform/testing/kxinput.h"
#include "platform/testing/kxprogram.h"

// A saved layout of a table: the window arranged with the Qt calls a user's
// drags end in, maximised or at its size.
template <class Window>
struct KSavedLayoutRow {
    const char* name;
    bool maximised;
    std::function<void(Window&)> arrange;
};

// The window shown on the display as the user sees it, maximised by the
// window manager or not.
inline void ShowOnDisplay(QMainWindow& window, bool maximised) {
    if (maximised) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
    ASSERT_TRUE(XWaitFor([&] { return XIsViewable(window); }));
    ASSERT_TRUE(XWaitFor([&] { return window.isMaximized() == maximised; }));
}

// A pane docked on a side, alone there.
inline void DockAlone(QMainWindow& window, QDockWidget& pane, Qt::DockWidgetArea side) {
    pane.setFloating(false);
    window.addDockWidget(side, &pane);
}

// A toolbar dropped into the row of another, before it.
inline void IntoRowOf(QMainWindow& window, QToolBar& bar, QToolBar& before) {
    window.insertToolBar(&before, &bar);
}

// Whether the settings file still holds a layout on trial: the mark a
// program keeps there from the restore of a saved layout until the window
// has run a while with it.
inline bool LayoutOnTrial(const QString& settingsFile) {
    QFile file(settingsFile);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("LayoutOnTrial=");
}

// The visible windows whose whole title is the text, by their X ids.
inline QStringList WindowsTitled(const QString& title) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^%1$").arg(title)});
    search.waitForFinished(20000);
    return QString::fromUtf8(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Up to so many message boxes of that title, each answered with Enter once
// it shows, as the user answers them.
inline void AnswerMessageBoxes(const QString& title, int count) {
    for (int i = 0; i < count; ++i) {
        QStringList boxes;
        if (!XWaitFor([&] { return !(boxes = WindowsTitled(title)).isEmpty(); })) {
            return;
        }
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), boxes.front()});
        XKeys(QStringLiteral("Return"));
        EXPECT_TRUE(XWaitFor([&] { return !WindowsTitled(title).contains(boxes.front()); }));
    }
}

// The program started on the display with the layout its settings file
// holds, as a user starts it: its window shows, it still runs once the
// layout has passed its trial, and it closes normally; then it starts again
// on what it saved at that close, shows, and closes normally again. It never
// drops the saved layout for the default one. Each start's messages are
// answered before it closes.
inline void ExpectStartsOnSavedLayout(const QString& path, const QStringList& arguments, const QString& title,
                                      const QString& settingsFile,
                                      const std::function<void()>& answerMessages = {}) {
    for (const char* start : {"first start", "second start"}) {
        SCOPED_TRACE(start);
        KXProgram program(path, arguments);
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.WaitForWindow(title)) << program.GetOutput().toStdString();
        if (start[0] == 'f') {
            EXPECT_TRUE(XWaitFor([&] { return !program.IsRunning() || !LayoutOnTrial(settingsFile); }, 60000));
            ASSERT_TRUE(program.IsRunning()) << program.GetOutput().toStdString();
        }
        if (answerMessages) {
            answerMessages();
        }
        ASSERT_TRUE(program.Close(title)) << program.GetExitCode() << program.GetOutput().toStdString();
        EXPECT_FALSE(program.GetOutput().contains(QStringLiteral("default layout"))) << program.GetOutput().toStdString();
    }
}
