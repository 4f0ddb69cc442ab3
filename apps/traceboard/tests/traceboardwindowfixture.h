/*
 * Gives each test the traceboard main window over app, document and view objects of its own. SetUp
 * redirects both settings formats into the trace folder, writes the test profile and a ports file,
 * creates the objects in dependency order, then shows the window and makes a new document.
 * TearDown destroys them in reverse order. Layer reaches the document's pieces.
 */
#pragma once

// The main window with the digitizer view over process objects of its own,
// shown under the offscreen platform with the test profile (its port mapped
// to nothing) and a new document.

#include <QSettings>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kwidgettestapplication.h"

class TraceboardWindowFixture : public KWidgetTest {
protected:
    explicit TraceboardWindowFixture(const char* name) : m_folder(name) {}

    void SetUp() override {
        KWidgetTest::SetUp();
        // A skipped test gets no settings, files or window.
        if (IsSkipped()) return;
        const QString folder = QString::fromStdString(m_folder.Path().string());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        KDigitSession::WriteTestProfile();
        // COM2 is mapped to a path named no-device inside the folder.
        std::ofstream(m_folder.Path() / "SysData" / "ports.ini")
            << "[Ports]\nCOM2=" << (m_folder.Path() / "no-device").string() << "\n";
        m_process = std::make_unique<CHXRInputManagerApp>();
        m_document = std::make_unique<CHXRInputManagerDoc>(m_process->GetBaseDoc());
        m_view = std::make_unique<CHXRInputManagerView>(
            *m_process, [](std::function<void()> task) { task(); });
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_window->InstallView(*m_view);
        m_window->resize(1000, 700);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        ASSERT_TRUE(m_window->NewDocument());
    }
    void TearDown() override {
        // Window first, app last: each object is destroyed before the ones it was built over.
        m_window.reset();
        m_view.reset();
        m_document.reset();
        m_process.reset();
    }
    KDLayer& Layer() { return m_document->GetLayer(); }

    KTraceFolder m_folder;
    KRecordingPrompt m_prompt;
    std::unique_ptr<CHXRInputManagerApp> m_process;
    std::unique_ptr<CHXRInputManagerDoc> m_document;
    std::unique_ptr<CHXRInputManagerView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};
