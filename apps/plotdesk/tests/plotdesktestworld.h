#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTest>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/list/kfilelist.h"
#include "apps/plotdesk/widgets/cmainframe.h"
#include "core/model/plot/kprinting.h"
#include "core/testing/kfakeprintqueue.h"
#include "core/testing/kplotmodule.h"
#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "plotserver/interfaces/vzplotids.h"

// One polyline of a test job: data value and x, y pairs in millimetres.
struct TestPolyline {
    int32_t data = 0;
    std::vector<double> xy;
};

// A job of the real plotting server holding the polylines; the caller's.
inline IIPrintFile* MakeJob(std::initializer_list<TestPolyline> lines, const char* name = "作业") {
    IIPrintFile* file = CreatePrintFile();
    if (!file) return nullptr;
    file->put_Name(name);
    for (const TestPolyline& line : lines) {
        IIPolyline* polyline = CreatePolyline();
        polyline->put_Data(line.data);
        for (size_t i = 0; i + 1 < line.xy.size(); i += 2) polyline->Add(line.xy[i], line.xy[i + 1]);
        file->Add(polyline);
    }
    return file;
}

// The program's objects for one test: its own folder, settings and component
// registry, a recording prompt, a scripted file chooser and the main window
// shown offscreen. With the server the real plotting server is registered;
// with a fake queue too, the queue is the tests' own.
class PlotdeskWorld : public KWidgetTest {
protected:
    enum class Server { kNone, kReal, kFakeQueue };

    void Start(Server server) {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_folder = TestOutputDir() / "plotdesk" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.string()));
        KComRegistry::UseFile(m_folder / "classes.ini");
        if (server != Server::kNone) {
            ASSERT_TRUE(kplotmodule::Register(VZ_PLOTDESK_BUILD_DIR));
        }
        if (server == Server::kFakeQueue) m_queue = std::make_unique<KFakePrintQueue>();
        KPrompt::Install(&m_prompt);
        KFileChooser::Install(&m_chooser);
        m_window = std::make_unique<CMainFrame>(m_document);
        m_window->resize(900, 700);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_window.reset();
        m_queue.reset();
        KPrompt::Install(nullptr);
        KFileChooser::Install(nullptr);
        KComRegistry::UseFile({});
        CoFreeUnusedLibraries();
    }

    // Adds the job to the queue and shows the list.
    IIPrintFile* AddJob(IIPrintFile* job) {
        m_window->GetPrinting().Add(job);
        List().FillList();
        return job;
    }
    KFileList& List() { return m_window->GetList(); }
    std::vector<std::string> States() {
        std::vector<std::string> states;
        for (const KFileList::Row& row : List().GetRows()) states.push_back(row.state);
        return states;
    }
    std::filesystem::path Path(const std::string& name) const { return m_folder / name; }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
    KScriptedFileChooser m_chooser;
    PlotdeskDoc m_document;
    std::unique_ptr<KFakePrintQueue> m_queue;
    std::unique_ptr<CMainFrame> m_window;
};
