// Every start of Plotdesk takes the keys: the program itself started again
// and again on a real display, on the default layout and with its toolbar
// floating, the pointer resting over the job list or the toolbar, the
// processor it runs on kept busy for part of the starts, and Ctrl+O typed
// from half a second to ten seconds after the window maps: it opens "打开".
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QToolBar>

#include <array>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/widgets/cmainframe.h"
#include "platform/component/kcomregistry.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kstartkeys.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kBasicBar = 128;  // "基本工具"

struct Layout {
    const char* name;
    bool barFloating;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {{"default", false}, {"toolbar_floating", true}};

class PlotdeskStartKeys : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        // The window here has no plotting server: the program started on
        // the display registers its own.
        KComRegistry::UseFile(TestOutputDir() / "plotdesk-start-keys-classes.ini");
    }
    void TearDown() override { KComRegistry::UseFile({}); }

    KRecordingPrompt m_prompt;
};

TEST_P(PlotdeskStartKeys, EveryStartTakesTheKeys) {
    QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope,
                            QString::fromUtf8(PlotdeskTitles::kSettingsName), QStringLiteral("Plotdesk"))
                      .fileName());
    std::array<QPoint, 2> pointers;
    {
        PlotdeskDoc document;
        CMainFrame window(document);
        ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, true));
        QToolBar* bar = window.GetToolBars().Find(kBasicBar);
        ASSERT_NE(bar, nullptr);
        if (GetParam().barFloating) {
            FloatToolBar(*bar, QPoint(300, 300));
        }
        XRoundTrip();
        XWindowManagerSync(window);
        const auto centre = [](const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); };
        pointers = {centre(*window.centralWidget()), centre(*bar)};
        ASSERT_TRUE(window.close());
    }
    const KStartKeysProgram program{QStringLiteral(VZ_PLOTDESK_BUILD_DIR "/Plotdesk"), QStringLiteral("Plotdesk - "),
                                    QString(), QStringLiteral("ctrl+o"), QString::fromUtf8("打开")};
    KStartKeysTry each;
    ExpectEveryStartTakesTheKeys(program, each, {{500, true}, {1500, true}, {4000, false}, {10000, false}},
                                 {pointers.begin(), pointers.end()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlotdeskStartKeys, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
