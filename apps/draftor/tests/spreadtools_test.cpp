// The spreading, dart, pleat and correction tools in the real main window under the
// offscreen platform: a button makes each tool current (put on a bar by the
// user where no built-in bar has it).
#include <QAction>
#include <QTest>
#include <QToolBar>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorcustomizepresenter.h"
#include "core/model/tools/ktoolcommand.h"
#include "drafttools/spread/kdartcorrectiontool.h"
#include "drafttools/spread/ktoolmidmutispread.h"
#include "drafttools/spread/ktoolmidmutispread2.h"
#include "drafttools/spread/ktoolmidmutispread3.h"
#include "drafttools/spread/ktoolmutitranspleate.h"
#include "drafttools/spread/ktoolpatcpleate.h"
#include "drafttools/spread/ktoolpatmutispread.h"
#include "drafttools/spread/ktoolpatpleate.h"
#include "drafttools/spread/ktoolpatpmutispread.h"
#include "drafttools/spread/ktoolply.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// The bar "裁片工具".
constexpr unsigned kPieceBar = 32783;
// The bar "修正工具".
constexpr unsigned kCorrectionBar = 32787;

template <class Tool>
bool Is(KTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
}

}  // namespace

class DraftorSpreadTools : public DraftorTestWorld {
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

TEST_F(DraftorSpreadTools, ButtonsMakeTheSpreadToolsCurrent) {
    const struct {
        unsigned id;
        unsigned bar;  // the built-in bar that has it; 0: the user adds it
        bool (*made)(KTool*);
    } buttons[] = {
        {KToolMidMutiSpread::kCommandId, kPieceBar, Is<KToolMidMutiSpread>},
        {KToolMidMutiSpread2::kCommandId, 0, Is<KToolMidMutiSpread2>},
        {KToolMidMutiSpread3::kCommandId, 0, Is<KToolMidMutiSpread3>},
        {KToolPATMutiSpread::kCommandId, kPieceBar, Is<KToolPATMutiSpread>},
        {KToolPATPMutiSpread::kCommandId, kPieceBar, Is<KToolPATPMutiSpread>},
        {KToolMutiTransPleate::kCommandId, kPieceBar, Is<KToolMutiTransPleate>},
        {KToolPATPleate::kCommandId, kPieceBar, Is<KToolPATPleate>},
        {KToolPATCPleate::kCommandId, kPieceBar, Is<KToolPATCPleate>},
        {KToolPly::kCommandId, kPieceBar, Is<KToolPly>},
        {KToolPATPleateM::kCommandId, kCorrectionBar, Is<KToolPATPleateM>},
        {KToolPATPlyM::kCommandId, kCorrectionBar, Is<KToolPATPlyM>},
    };
    DraftorCustomizePresenter presenter(*m_window);
    ASSERT_TRUE(presenter.NewBar(QStringLiteral("展开")));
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
        action->trigger();
        EXPECT_TRUE(button.made(m_view->GetToolCommands().GetCurrTool())) << button.id;
    }
}
