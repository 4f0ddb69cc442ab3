// The piece annotation tools in the real main window under the offscreen
// platform: a button makes each tool current (put on a bar by the user where
// no bar has it), and the Delete and Ctrl+A keys reach the current tool.
#include <QAction>
#include <QTest>
#include <QToolBar>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorcustomizepresenter.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/piece/ktoolflagline.h"
#include "drafttools/piece/ktoolpatflag.h"
#include "drafttools/piece/ktoolpatmeasure.h"
#include "frame/document/kdocument.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// The bar "裁片工具".
constexpr unsigned kPieceBar = 32783;
// The bar "放码工具".
constexpr unsigned kGradingBar = 32784;

template <class Tool>
bool Is(KTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
}

}  // namespace

class DraftorPieceMarkTools : public DraftorTestWorld {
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

TEST_F(DraftorPieceMarkTools, ButtonsMakeTheAnnotationToolsCurrentAndKeysReachThem) {
    const struct {
        unsigned id;
        unsigned bar;  // the built-in bar that has it; 0: the user adds it
        bool (*made)(KTool*);
    } buttons[] = {
        {KToolPATFlag::kCommandId, kPieceBar, Is<KToolPATFlag>},
        {KToolPATMeasure::kCommandId, kGradingBar, Is<KToolPATMeasure>},
        {KToolFlagLine::kCommandId, 0, Is<KToolFlagLine>},
    };
    DraftorCustomizePresenter presenter(*m_window);
    ASSERT_TRUE(presenter.NewBar(QStringLiteral("标注")));
    const unsigned userBar = presenter.GetSelectedBar();
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    Frame().AddSource(new KBParamPointSource(point));
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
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

        // The keys go to the tool, which, outside a piece, keeps the point.
        KDocument::RemoveAllSelObject();
        viewport->setFocus();
        QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
        KDocument::AddSelObject(point);
        QTest::keyClick(viewport, Qt::Key_Delete);
        EXPECT_EQ(Frame().FindPoint(point), 0) << button.id;
        EXPECT_TRUE(m_prompt.Questions().empty()) << button.id;
        KDocument::RemoveAllSelObject();
    }
}
