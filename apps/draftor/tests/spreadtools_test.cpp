// The spreading, dart, pleat and correction tools in the real main window under the
// offscreen platform: a button makes each tool current (put on a bar by the
// user where no built-in bar has it).

#include "apps/draftor/tests/draftorwindowworld.h"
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

class DraftorSpreadTools : public DraftorWindowWorld {};

TEST_F(DraftorSpreadTools, ButtonsMakeTheSpreadToolsCurrent) {
    const DraftorToolButton buttons[] = {
        {KToolMidMutiSpread::kCommandId, kPieceBar, IsTool<KToolMidMutiSpread>},
        {KToolMidMutiSpread2::kCommandId, 0, IsTool<KToolMidMutiSpread2>},
        {KToolMidMutiSpread3::kCommandId, 0, IsTool<KToolMidMutiSpread3>},
        {KToolPATMutiSpread::kCommandId, kPieceBar, IsTool<KToolPATMutiSpread>},
        {KToolPATPMutiSpread::kCommandId, kPieceBar, IsTool<KToolPATPMutiSpread>},
        {KToolMutiTransPleate::kCommandId, kPieceBar, IsTool<KToolMutiTransPleate>},
        {KToolPATPleate::kCommandId, kPieceBar, IsTool<KToolPATPleate>},
        {KToolPATCPleate::kCommandId, kPieceBar, IsTool<KToolPATCPleate>},
        {KToolPly::kCommandId, kPieceBar, IsTool<KToolPly>},
        {KToolPATPleateM::kCommandId, kCorrectionBar, IsTool<KToolPATPleateM>},
        {KToolPATPlyM::kCommandId, kCorrectionBar, IsTool<KToolPATPlyM>},
    };
    PressToolButtons(QStringLiteral("展开"), buttons);
}
