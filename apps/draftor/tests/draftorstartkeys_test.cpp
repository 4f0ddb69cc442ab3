// Every start of Draftor takes the keys: the program itself started again
// and again on a real display, on the default layout with its start-up
// picture and with a pane floating over the bars without it, the pointer
// resting over the view, a pane or a toolbar, the processor it runs on kept
// busy for part of the starts, and Q typed from half a second to ten
// seconds after the window maps: the first key closes the picture, and Q
// opens "显示".
#include <QFile>
#include <QSettings>
#include <QToolBar>

#include <array>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kstartkeys.h"
#include "platform/testing/kxdisplay.h"

namespace {
constexpr unsigned kDocument = 32774;      // "文档"
constexpr unsigned kTransformBar = 32782;  // "变换工具"

struct Layout {
    const char* name;
    bool picture;
    bool paneOverTheBars;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

const Layout kLayouts[] = {
    {"default_picture", true, false},
    {"document_pane_over_the_bars_nosplash", false, true},
};

class DraftorStartKeys : public DraftorTestWorld, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorTestWorld::SetUp();
        // Where the program started on the display reads its settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, KXDisplay::Get().GetConfigHome());
    }
};

TEST_P(DraftorStartKeys, EveryStartTakesTheKeys) {
    QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(DraftorTitles::kRegistryKey),
                            QStringLiteral("Draftor"))
                      .fileName());
    std::array<QPoint, 3> pointers;
    {
        DraftorView view;
        CMainFrame window(*m_doc, view);
        ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, true));
        QDockWidget* pane = window.FindPane(kDocument);
        ASSERT_NE(pane, nullptr);
        if (GetParam().paneOverTheBars) {
            pane->setFloating(true);
            pane->setGeometry(QRect(window.mapToGlobal(QPoint(150, 10)), QSize(500, 150)));
        }
        XRoundTrip();
        XWindowManagerSync(window);
        const auto centre = [](const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); };
        pointers = {centre(*window.GetViewWidget()), centre(*pane), centre(*window.FindToolBar(kTransformBar))};
        ASSERT_TRUE(window.close());
    }
    const KStartKeysProgram program{QStringLiteral(VZ_DRAFTOR_BUILD_DIR "/Draftor"),
                                    QString::fromUtf8(DraftorTitles::kWindowTitle), QStringLiteral("Draftor"),
                                    QStringLiteral("q"), QString::fromUtf8("显示")};
    KStartKeysTry each;
    each.picture = GetParam().picture;
    if (!each.picture) {
        each.arguments = {QStringLiteral("-nosplash")};
    }
    ExpectEveryStartTakesTheKeys(program, each, {{500, true}, {1500, true}, {4000, false}, {10000, false}},
                                 {pointers.begin(), pointers.end()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, DraftorStartKeys, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
