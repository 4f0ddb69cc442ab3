#include "drafttools/drafting/kdraftingtoolfactories.h"

#include "drafttools/drafting/dtooldrawbox.h"
#include "drafttools/drafting/dtooldrawleftangled.h"
#include "drafttools/drafting/ktooldingchangcurve.h"
#include "drafttools/drafting/ktooldrawcurve.h"
#include "drafttools/drafting/ktooldrawtext.h"
#include "drafttools/drafting/ktoolinsect.h"
#include "drafttools/drafting/ktoollvertpoint.h"
#include "drafttools/drafting/ktoolmvertpoint.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> DraftingToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"DToolDrawBox", MakeTool<DToolDrawBox>},
        {"DToolDrawRightAngled", MakeTool<DToolDrawRightAngled>},
        {"DToolDrawLeftAngled", MakeTool<DToolDrawLeftAngled>},
        {"KToolDrawCurve", MakeTool<KToolDrawCurve>},
        {"KToolDingchangCurve", MakeTool<KToolDingchangCurve>},
        {"KToolDrawText", MakeTool<KToolDrawText>},
        {"KToolInsect", MakeTool<KToolInsect>},
        {"KToolLVertPoint", MakeTool<KToolLVertPoint>},
        {"KToolMVertPoint", MakeTool<KToolMVertPoint>},
    };
    return kList;
}
