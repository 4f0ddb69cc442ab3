// The point, transform and shape tools reached from the main window: each
// tool's action makes it the view's current tool.

#include <functional>
#include <memory>

#include "apps/draftor/tests/draftorwindowworld.h"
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

namespace {

// Builds on DraftorWindowWorld, which supplies the main window, its view and the current frame.
class DraftorPointTools : public DraftorWindowWorld {};

}  // namespace

// The transforms act on a selection: with one they stay current until they
// have copied it.
TEST_F(DraftorPointTools, TransformActionsMakeTheirToolsCurrentWithASelection) {
    // A point is added to the frame and selected, so each transform has something to act on when
    // its command runs.
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    KDocument::SetSelObject(point);
    // Each row pairs a command id with a check of the current tool's type. This lets one loop
    // confirm that every command switched to its own tool class.
    const struct {
        unsigned id;
        bool (*made)(KTool*);
    } actions[] = {
        {KToolMirrorTransObject::kCommandId, IsTool<KToolMirrorTransObject>},
        {KToolSymmetryTransObject::kCommandId, IsTool<KToolSymmetryTransObject>},
        {KToolMoveTransObject::kCommandId, IsTool<KToolMoveTransObject>},
        {KToolRotateTransObject::kCommandId, IsTool<KToolRotateTransObject>},
        {KToolCombineTransObject::kCommandId, IsTool<KToolCombineTransObject>},
    };
    for (const auto& row : actions) {
        ASSERT_TRUE(m_window->RunCommand(row.id)) << row.id;
        // The transforms stay current after their command runs because there is a selection for
        // them to copy.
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
        {KToolVertPoint::kCommandId, IsTool<KToolVertPoint>},
        {KToolProtractor::kCommandId, IsTool<KToolProtractor>},
        {KToolDividers::kCommandId, IsTool<KToolDividers>},
        {KToolReplacePoint::kCommandId, IsTool<KToolReplacePoint>},
        {KDepartmentConnectTool::kCommandId, IsTool<KDepartmentConnectTool>},
        {KToolCirle::kCommandId, IsTool<KToolCirle>},
        {KToolPallelCurve2::kCommandId, IsTool<KToolPallelCurve2>},
        {KToolHeyebian::kCommandId, IsTool<KToolHeyebian>},
        {KToolVCombine::kCommandId, IsTool<KToolVCombine>},
        {KToolYuanJiao::kCommandId, IsTool<KToolYuanJiao>},
    };
    // For each id, the command must succeed, make an instance of the paired class current, and
    // leave the command's action checked in the window.
    for (const auto& row : actions) {
        ASSERT_TRUE(m_window->RunCommand(row.id)) << row.id;
        EXPECT_TRUE(row.made(m_view->GetToolCommands().GetCurrTool())) << row.id;
        EXPECT_TRUE(m_window->FindAction(row.id)->isChecked()) << row.id;
    }
}
