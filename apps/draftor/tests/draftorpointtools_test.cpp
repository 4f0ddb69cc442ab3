// The point, transform and shape tools reached from the main window: each
// tool's action makes it the view's current tool.
#include <QAction>

#include <functional>
#include <memory>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "core/model/tools/ktoolcommand.h"
#include "drafttools/points/ktoolprotractor.h"
#include "drafttools/points/ktoolvertpoint.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class DraftorPointTools : public DraftorTestWorld {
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

template <class Tool>
bool Is(KTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
}

}  // namespace

TEST_F(DraftorPointTools, ActionsMakeTheirToolsCurrent) {
    const struct {
        unsigned id;
        bool (*made)(KTool*);
    } actions[] = {
        {KToolVertPoint::kCommandId, Is<KToolVertPoint>},
        {KToolProtractor::kCommandId, Is<KToolProtractor>},
    };
    for (const auto& row : actions) {
        ASSERT_TRUE(m_window->RunCommand(row.id)) << row.id;
        EXPECT_TRUE(row.made(m_view->GetToolCommands().GetCurrTool())) << row.id;
        EXPECT_TRUE(m_window->FindAction(row.id)->isChecked()) << row.id;
    }
}
