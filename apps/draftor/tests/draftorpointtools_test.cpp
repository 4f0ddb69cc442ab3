// The point, transform and shape tools reached from the main window: each
// tool's action makes it the view's current tool.
#include <QAction>

#include <functional>
#include <memory>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktoolcommand.h"
#include "frame/document/kdocument.h"
#include "drafttools/lines/ktoolpallelcurve2.h"
#include "drafttools/points/kdepartmentconnecttool.h"
#include "drafttools/points/ktooldividers.h"
#include "drafttools/points/ktoolprotractor.h"
#include "drafttools/points/ktoolreplacepoint.h"
#include "drafttools/points/ktoolvertpoint.h"
#include "drafttools/shapes/ktoolcirle.h"
#include "drafttools/shapes/ktoolheyebian.h"
#include "drafttools/shapes/ktoolvcombine.h"
#include "drafttools/shapes/ktoolyuanjiao.h"
#include "drafttools/transform/ktoolcombinetransobject.h"
#include "drafttools/transform/ktoolmirrortransobject.h"
#include "drafttools/transform/ktoolmovetransobject.h"
#include "drafttools/transform/ktoolrotatetransobject.h"
#include "drafttools/transform/ktoolsymmetrytransobject.h"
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

// The transforms act on a selection: with one they stay current until they
// have copied it.
TEST_F(DraftorPointTools, TransformActionsMakeTheirToolsCurrentWithASelection) {
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    KDocument::SetSelObject(point);
    const struct {
        unsigned id;
        bool (*made)(KTool*);
    } actions[] = {
        {KToolMirrorTransObject::kCommandId, Is<KToolMirrorTransObject>},
        {KToolSymmetryTransObject::kCommandId, Is<KToolSymmetryTransObject>},
        {KToolMoveTransObject::kCommandId, Is<KToolMoveTransObject>},
        {KToolRotateTransObject::kCommandId, Is<KToolRotateTransObject>},
        {KToolCombineTransObject::kCommandId, Is<KToolCombineTransObject>},
    };
    for (const auto& row : actions) {
        ASSERT_TRUE(m_window->RunCommand(row.id)) << row.id;
        EXPECT_TRUE(row.made(m_view->GetToolCommands().GetCurrTool())) << row.id;
    }
    // Without a selection the transform hands on to the selection tool.
    KDocument::RemoveAllSelObject();
    ASSERT_TRUE(m_window->RunCommand(KToolMoveTransObject::kCommandId));
    EXPECT_EQ(m_view->GetToolCommands().GetCurrTool(),
              m_view->GetToolCommands().FindTool(5018u)->GetTool());
}

TEST_F(DraftorPointTools, ActionsMakeTheirToolsCurrent) {
    const struct {
        unsigned id;
        bool (*made)(KTool*);
    } actions[] = {
        {KToolVertPoint::kCommandId, Is<KToolVertPoint>},
        {KToolProtractor::kCommandId, Is<KToolProtractor>},
        {KToolDividers::kCommandId, Is<KToolDividers>},
        {KToolReplacePoint::kCommandId, Is<KToolReplacePoint>},
        {KDepartmentConnectTool::kCommandId, Is<KDepartmentConnectTool>},
        {KToolCirle::kCommandId, Is<KToolCirle>},
        {KToolPallelCurve2::kCommandId, Is<KToolPallelCurve2>},
        {KToolHeyebian::kCommandId, Is<KToolHeyebian>},
        {KToolVCombine::kCommandId, Is<KToolVCombine>},
        {KToolYuanJiao::kCommandId, Is<KToolYuanJiao>},
    };
    for (const auto& row : actions) {
        ASSERT_TRUE(m_window->RunCommand(row.id)) << row.id;
        EXPECT_TRUE(row.made(m_view->GetToolCommands().GetCurrTool())) << row.id;
        EXPECT_TRUE(m_window->FindAction(row.id)->isChecked()) << row.id;
    }
}
