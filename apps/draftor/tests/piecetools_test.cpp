// The piece tools in the real main window under the offscreen platform: a
// button makes each tool current (put on a bar by the user where no bar has
// it), and the Delete and Ctrl+A keys reach the current tool.
#include <QTest>

#include "apps/draftor/tests/draftorwindowworld.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/piece/ktoolboxcreatesew.h"
#include "drafttools/piece/ktoolpatcombine.h"
#include "drafttools/piece/ktoolpatcreate.h"
#include "drafttools/piece/ktoolpathem.h"
#include "drafttools/piece/ktoolpatm.h"
#include "drafttools/piece/ktoolpatmirror.h"
#include "drafttools/piece/ktoolpatseparate.h"
#include "drafttools/piece/ptoolpatterncut.h"
#include "frame/document/kdocument.h"

class DraftorPieceTools : public DraftorWindowWorld {};

TEST_F(DraftorPieceTools, ButtonsMakeThePieceToolsCurrentAndKeysReachThem) {
    const DraftorToolButton buttons[] = {
        {KToolPATCreate::kCommandId, 0, IsTool<KToolPATCreate>},
        {PToolPatternCut::kCommandId, kPieceBar, IsTool<PToolPatternCut>},
        {KToolPATCombine::kCommandId, kPieceBar, IsTool<KToolPATCombine>},
        {KToolPATSeparate::kCommandId, kPieceBar, IsTool<KToolPATSeparate>},
        {KToolPATMirror::kCommandId, kPieceBar, IsTool<KToolPATMirror>},
        {KToolPATHem::kCommandId, kPieceBar, IsTool<KToolPATHem>},
        {KToolBoxCreateSew::kCommandId, kGradingBar, IsTool<KToolBoxCreateSew>},
        {KToolPATM::kCommandId, kCorrectionBar, IsTool<KToolPATM>},
    };
    auto* point = new KPoint(kPointX, kPointY);
    Frame().AddPoint(point);
    Frame().AddSource(new KBParamPointSource(point));
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    PressToolButtons(QStringLiteral("裁片"), buttons, [&](const DraftorToolButton& button) {
        // The keys go to the tool, which keeps the point and selects nothing.
        EXPECT_EQ(TypeSelectAllAndDelete(point), 0) << button.id;
        EXPECT_EQ(Frame().FindPoint(point), 0) << button.id;
        EXPECT_TRUE(m_prompt.Questions().empty()) << button.id;
    });
}
