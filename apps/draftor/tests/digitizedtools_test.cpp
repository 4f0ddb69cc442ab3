// The tools of the digitized layer in the real main window under the
// offscreen platform: the "数字化工具" bar's buttons (and a user button for
// the inner outline tool, which no bar has) make each tool current.

#include "apps/draftor/tests/draftorwindowworld.h"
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

class DraftorDigitizedTools : public DraftorWindowWorld {};

TEST_F(DraftorDigitizedTools, ButtonsMakeTheDigitizedToolsCurrent) {
    const DraftorToolButton buttons[] = {
        {KToolParamPoint::kCommandId, kDigitizingBar, IsTool<KToolParamPoint>},
        {KToolParamPointTD::kCommandId, kDigitizingBar, IsTool<KToolParamPointTD>},
        {KToolParamMirror::kCommandId, kDigitizingBar, IsTool<KToolParamMirror>},
        {KToolParamSym::kCommandId, kDigitizingBar, IsTool<KToolParamSym>},
        {KToolParamMove::kCommandId, kDigitizingBar, IsTool<KToolParamMove>},
        {KToolParamRotate::kCommandId, kDigitizingBar, IsTool<KToolParamRotate>},
        {KToolParamFreepoint::kCommandId, kDigitizingBar, IsTool<KToolParamFreepoint>},
        {KToolParamDragMuti::kCommandId, kDigitizingBar, IsTool<KToolParamDragMuti>},
        {KToolParamGDFH::kCommandId, kDigitizingBar, IsTool<KToolParamGDFH>},
        {KToolParamPATCombine::kCommandId, kDigitizingBar, IsTool<KToolParamPATCombine>},
        {KToolParamClean::kCommandId, 0, IsTool<KToolParamClean>},
    };
    PressToolButtons(QStringLiteral("数字化"), buttons);
}
