// Every start of Traceboard takes the keys: the program itself started again
// and again on a real display, on the default layout and with its piece pane
// and toolbar floating, the pointer resting over the view, the pane or the
// toolbar, the processor it runs on kept busy for part of the starts. With no
// digitizer here each start says so in two boxes, answered with Return from
// half a second to ten seconds after the window maps; then Ctrl+O opens
// "打开".
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QSettings>
#include <QToolBar>

#include <array>

#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/tests/traceboarddisplayfixture.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kstartkeys.h"
#include "platform/testing/kxdisplay.h"

namespace {
struct Layout {
    const char* name;
    bool floating;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {{"default", false}, {"pane_and_toolbar_floating", true}};

class TraceboardStartKeys : public TraceboardDisplayFixture<testing::TestWithParam<Layout>> {
protected:
    TraceboardStartKeys() : TraceboardDisplayFixture("start-keys") {}
};

TEST_P(TraceboardStartKeys, EveryStartTakesTheKeys) {
    QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope,
                            QString::fromUtf8(TraceboardTitles::kSettingsName), QStringLiteral("Traceboard"))
                      .fileName());
    std::array<QPoint, 3> pointers;
    {
        CMainFrame window(*m_document);
        window.InstallView(*m_view);
        ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, true));
        ASSERT_TRUE(window.NewDocument());
        if (GetParam().floating) {
            window.GetPiecePane()->setFloating(true);
            FloatToolBar(*window.GetToolBar(), QPoint(300, 300));
        }
        XRoundTrip();
        XWindowManagerSync(window);
        const auto centre = [](const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); };
        pointers = {centre(*window.GetViewWidget()), centre(*window.GetPiecePane()), centre(*window.GetToolBar())};
        ASSERT_TRUE(window.close());
    }
    const KStartKeysProgram program{QStringLiteral(VZ_TRACEBOARD_PROGRAM),
                                    QStringLiteral(" - ") + QString::fromUtf8(TraceboardTitles::kAppTitle), QString(),
                                    QStringLiteral("ctrl+o"), QString::fromUtf8("打开")};
    KStartKeysTry each;
    each.boxTitle = QString::fromUtf8(TraceboardTitles::kAppTitle);
    each.boxes = 2;
    ExpectEveryStartTakesTheKeys(program, each, {{500, true}, {1500, true}, {4000, false}, {10000, false}},
                                 {pointers.begin(), pointers.end()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, TraceboardStartKeys, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
