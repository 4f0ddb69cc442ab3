// Traceboard without a tablet: the replay script plays the sample trace into a
// pseudo-terminal it maps as the port, the program reads it through its own
// serial port with the stock profiles shipped beside it, and the traced piece
// is saved through the window.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "apps/traceboard/widgets/traceboardguiposter.h"
#include "digitizer/device/digitalobjectarray.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/device/kstockdigitizers.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdigitdescribe.h"
#include "digitizer/testing/ktracefolder.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// The checkout, as the tests' environment names it.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("VZ_SOURCE_DIR");
    return dir ? dir : "";
}

// The script as a person starts it, in the background; its output is read
// line by line.
class ReplayScript {
public:
    explicit ReplayScript(const std::filesystem::path& folder) {
        const std::filesystem::path source = SourceDir();
        const std::string command = "/usr/bin/python3 '" +
                                    (source / "scripts" / "replay-tablet.py").string() +
                                    "' --folder '" + folder.string() +
                                    "' --delay 0.02 --wait 60 '" +
                                    (source / "samples" / "rectangle.trace").string() + "' 2>&1";
        m_pipe = ::popen(command.c_str(), "r");
    }
    ~ReplayScript() { Finish(); }
    bool IsRunning() const { return m_pipe != nullptr; }
    std::string Line() {
        char buffer[512] = {};
        return m_pipe && std::fgets(buffer, sizeof buffer, m_pipe) ? buffer : "";
    }
    // The rest of its output; the exit status in status.
    std::string Finish(int* status = nullptr) {
        std::string rest;
        if (!m_pipe) return rest;
        for (std::string line = Line(); !line.empty(); line = Line()) rest += line;
        const int result = ::pclose(m_pipe);
        m_pipe = nullptr;
        if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        return rest;
    }

private:
    FILE* m_pipe = nullptr;
};

}  // namespace

class TabletReplayThreads : public KWidgetTest {};

TEST_F(TabletReplayThreads, TheSampleTraceBecomesASavedRectangle) {
    KTraceFolder folder("replay");
    const QString settings = QString::fromStdString(folder.Path().string());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    // The profiles as the build ships them beside the program.
    std::filesystem::copy_file(VZ_TRACEBOARD_DIGITIZERS, DigitalObjectArray::FilePath());

    ASSERT_FALSE(SourceDir().empty()) << "VZ_SOURCE_DIR names the checkout";
    ReplayScript script(folder.Path());
    ASSERT_TRUE(script.IsRunning());
    const std::string mapped = script.Line();
    ASSERT_EQ(mapped.rfind("COM2 -> /dev/pts/", 0), 0u) << mapped;

    KRecordingPrompt prompt;
    KScriptedFileChooser chooser;
    const std::filesystem::path saved = folder.Path() / "rectangle.dig";
    {
        CHXRInputManagerApp process;
        const DigitalObject* profile = process.GetBaseDoc()._GetDigitManager()->GetSelDigit();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetName(), KStockDigitizers::kTextTabletName);
        CHXRInputManagerDoc document(process.GetBaseDoc());
        CHXRInputManagerView view(process, TraceboardGuiPoster());
        {
            CMainFrame window(document);
            window.InstallView(view);
            window.resize(1000, 700);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // Opens the port: the script starts playing.
            ASSERT_TRUE(window.NewDocument());
            const KDLayer& layer = document.GetLayer();
            EXPECT_TRUE(QTest::qWaitFor([&] { return layer.GetCount() == 1; }, 30000));
            chooser.QueuePath(saved.string());
            EXPECT_TRUE(window.RunCommand(CMainFrame::kCmdSaveAs));
        }
        // The view's end closes the port; the script then ends.
    }
    int status = -1;
    const std::string output = script.Finish(&status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("10 records sent"), std::string::npos) << output;
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{}) << "no port message";

    KDLayer loaded;
    ASSERT_EQ(loaded.LoadFile(saved), 1);
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(kddescribe::Layer(loaded), "o5c");
    // 200 x 100 mm wherever the document's origin put it.
    const KDPattern& piece = *loaded.GetAt(0);
    ASSERT_GT(piece.GetPointCount(), 0);
    double left = piece.GetAtPoint(0)->x, right = left;
    double top = piece.GetAtPoint(0)->y, bottom = top;
    for (int i = 1; i < piece.GetPointCount(); ++i) {
        left = std::min(left, piece.GetAtPoint(i)->x);
        right = std::max(right, piece.GetAtPoint(i)->x);
        top = std::min(top, piece.GetAtPoint(i)->y);
        bottom = std::max(bottom, piece.GetAtPoint(i)->y);
    }
    EXPECT_NEAR(right - left, 200, 1e-6);
    EXPECT_NEAR(bottom - top, 100, 1e-6);
    // The sample beside the trace is this very file, which Draftor imports;
    // the file as written goes to the test output for a look.
    std::filesystem::copy_file(saved, TestOutputDir() / "traceboard_rectangle.dig",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(SourceDir() / "samples" / "rectangle.dig"));
}
