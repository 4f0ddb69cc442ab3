// The grading tools from the main window: the viewer by its action, the
// point tool through the tool table.
#include <QAction>

#include <memory>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "core/model/tools/ktoolcommand.h"
#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/grading/ktoolpointmarktype.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class DraftorGradingTools : public DraftorTestWorld {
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

}  // namespace

// The viewer has its button; the point tool, without one, is in the tool
// table under its id.
TEST_F(DraftorGradingTools, TheGradingToolsCanBeMadeCurrent) {
    QAction* viewer = m_window->FindAction(KToolAutoMark::kCommandId);
    ASSERT_NE(viewer, nullptr);
    m_view->GetToolCommands().SetCurrTool(KToolPointMarkType::kCommandId);
    EXPECT_NE(dynamic_cast<KToolPointMarkType*>(m_view->GetToolCommands().GetCurrTool()), nullptr);
    viewer->trigger();
    EXPECT_NE(dynamic_cast<KToolAutoMark*>(m_view->GetToolCommands().GetCurrTool()), nullptr);
}
