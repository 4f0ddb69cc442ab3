// Every start of Layplan takes the keys: the program itself started again
// and again on a real display, on the default layout and on moved ones,
// with and without its start-up picture, the pointer resting over the view,
// a pane or a toolbar, the processor it runs on kept busy for part of the
// starts, and E typed from half a second to ten seconds after the window
// maps: the first key closes the picture, and E opens "导入".
#include <gtest/gtest.h>

#include <QFile>
#include <QToolBar>

#include <filesystem>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/widgets/layplansettings.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kstartkeys.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"

namespace {
struct Layout {
    const char* name;
    bool picture;
    void (*arrange)(CMainFrame&);
    // Where the pointer rests at the first start: the view, the pane, a bar.
    size_t firstPointer;
};

const Layout kLayouts[] = {
    {"default_picture", true, nullptr, 0},
    {"default_nosplash", false, nullptr, 1},
    {"piece_pane_right_picture", true, [](CMainFrame& w) { DockAlone(w, *w.GetArrangeBar(), Qt::RightDockWidgetArea); },
     2},
    {"piece_pane_right_nosplash", false,
     [](CMainFrame& w) { DockAlone(w, *w.GetArrangeBar(), Qt::RightDockWidgetArea); }, 0},
    {"piece_pane_over_the_bars_nosplash", false,
     [](CMainFrame& w) {
         w.GetArrangeBar()->setFloating(true);
         w.GetArrangeBar()->setGeometry(QRect(w.mapToGlobal(QPoint(120, 10)), QSize(600, 160)));
     },
     1},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// The places the pointer rests at, from the window made on the layout.
struct Places {
    QPoint view;
    QPoint pane;
    QPoint bar;
};

class LayplanStartKeys : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_folder = TestOutputDir() / "layplan-start-keys" / GetParam().name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
    }
    void TearDown() override { KProgramFolder::OverrideForTesting({}); }

    // The layout made by the program's window as a user makes it, kept at
    // its close for the program's starts.
    Places MakeLayout() {
        QFile::remove(LayplanSettings::Open()->fileName());
        LayplanProcess process(m_folder);
        LayplanDoc document(process.GetMaker(), m_folder);
        Places places;
        {
            CMainFrame window(document);
            process.GetMaker().SetMakerUi(std::make_unique<KMakerQtUi>(&window, &window));
            LayplanView view(process.GetMaker(), document);
            auto* viewWindow = new CLayplanViewWnd(view, window);
            document.OnNewDocument();
            ShowOnDisplay(window, true);
            if (GetParam().arrange) {
                GetParam().arrange(window);
            }
            XRoundTrip();
            XWindowManagerSync(window);
            const auto centre = [](const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); };
            places = {centre(*viewWindow->GetViewWidget()), centre(*window.GetArrangeBar()),
                      centre(*window.GetBasicBar())};
            window.close();
            process.GetMaker().SetMakerUi(nullptr);
            delete viewWindow;
        }
        return places;
    }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
};

TEST_P(LayplanStartKeys, EveryStartTakesTheKeys) {
    const Places places = MakeLayout();
    const KStartKeysProgram program{QStringLiteral(VZ_LAYPLAN_FOLDER "/Layplan"), QStringLiteral("Layplan - "),
                                    QStringLiteral("Layplan"), QStringLiteral("e"), QString::fromUtf8("导入")};
    KStartKeysTry each;
    each.picture = GetParam().picture;
    if (!each.picture) {
        each.arguments = {QStringLiteral("-nosplash")};
    }
    ExpectEveryStartTakesTheKeys(program, each,
                                 {{500, true}, {900, true}, {1800, true}, {3500, false}, {6000, false}, {10000, false}},
                                 {places.view, places.pane, places.bar}, GetParam().firstPointer);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayplanStartKeys, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
