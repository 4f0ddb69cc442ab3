// The tools of the digitized layer in the real main window under the
// offscreen platform: the "数字化工具" bar's buttons (and a user button for
// the inner outline tool, which no bar has) make each tool current.
#include <QAction>
#include <QTest>
#include <QToolBar>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorcustomizepresenter.h"
#include "core/model/tools/ktoolcommand.h"
#include "drafttools/digitized/ktoolparamclean.h"
#include "drafttools/digitized/ktoolparamdragmuti.h"
#include "drafttools/digitized/ktoolparamfreepoint.h"
#include "drafttools/digitized/ktoolparamgdfh.h"
#include "drafttools/digitized/ktoolparammirror.h"
#include "drafttools/digitized/ktoolparammove.h"
#include "drafttools/digitized/ktoolparampatcombine.h"
#include "drafttools/digitized/ktoolparampoint.h"
#include "drafttools/digitized/ktoolparampointtd.h"
#include "drafttools/digitized/ktoolparamrotate.h"
#include "drafttools/digitized/ktoolparamsym.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// The bar "数字化工具".
constexpr unsigned kDigitizingBar = 32777;

template <class Tool>
bool Is(KTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
}

}  // namespace

class DraftorDigitizedTools : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorTestWorld::SetUp();
        m_view = std::make_unique<DraftorView>();
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->resize(900, 600);
        m_window->show();
    }
    void TearDown() override {
        m_window.reset();
        m_view.reset();
        DraftorTestWorld::TearDown();
    }
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};

TEST_F(DraftorDigitizedTools, ButtonsMakeTheDigitizedToolsCurrent) {
    const struct {
        unsigned id;
        unsigned bar;  // the built-in bar that has it; 0: the user adds it
        bool (*made)(KTool*);
    } buttons[] = {
        {KToolParamPoint::kCommandId, kDigitizingBar, Is<KToolParamPoint>},
        {KToolParamPointTD::kCommandId, kDigitizingBar, Is<KToolParamPointTD>},
        {KToolParamMirror::kCommandId, kDigitizingBar, Is<KToolParamMirror>},
        {KToolParamSym::kCommandId, kDigitizingBar, Is<KToolParamSym>},
        {KToolParamMove::kCommandId, kDigitizingBar, Is<KToolParamMove>},
        {KToolParamRotate::kCommandId, kDigitizingBar, Is<KToolParamRotate>},
        {KToolParamFreepoint::kCommandId, kDigitizingBar, Is<KToolParamFreepoint>},
        {KToolParamDragMuti::kCommandId, kDigitizingBar, Is<KToolParamDragMuti>},
        {KToolParamGDFH::kCommandId, kDigitizingBar, Is<KToolParamGDFH>},
        {KToolParamPATCombine::kCommandId, kDigitizingBar, Is<KToolParamPATCombine>},
        {KToolParamClean::kCommandId, 0, Is<KToolParamClean>},
    };
    DraftorCustomizePresenter presenter(*m_window);
    ASSERT_TRUE(presenter.NewBar(QStringLiteral("数字化")));
    const unsigned userBar = presenter.GetSelectedBar();
    for (const auto& button : buttons) {
        const unsigned bar = button.bar ? button.bar : userBar;
        if (!button.bar) {
            ASSERT_TRUE(presenter.AddButton(button.id)) << button.id;
        }
        auto* toolbar = m_window->findChild<QToolBar*>(QString::number(bar));
        ASSERT_NE(toolbar, nullptr) << bar;
        QAction* action = m_window->FindAction(button.id);
        ASSERT_NE(action, nullptr) << button.id;
        EXPECT_TRUE(toolbar->actions().contains(action)) << button.id;
        EXPECT_TRUE(action->isEnabled()) << button.id;
        action->trigger();
        EXPECT_TRUE(button.made(m_view->GetToolCommands().GetCurrTool())) << button.id;
    }
}
