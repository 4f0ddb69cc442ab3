/*
 * Builds one constant table that pairs the class name of each digitized-layer tool with the
 * factory that makes it, and hands the table out as a span.
 */
#include "drafttools/digitized/kdigitizedtoolfactories.h"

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

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> DigitizedToolFactories() {
    // Static constexpr storage lasts for the whole program, so the span returned below stays valid
    // after the call. Callers see the rows in the order written here. Adding a tool needs its
    // header above and a row here whose name is spelled exactly as the class.
    static constexpr KToolFactory kList[] = {
        {"KToolParamFreepoint", MakeTool<KToolParamFreepoint>},
        {"KToolParamDragMuti", MakeTool<KToolParamDragMuti>},
        {"KToolParamMirror", MakeTool<KToolParamMirror>},
        {"KToolParamMove", MakeTool<KToolParamMove>},
        {"KToolParamClean", MakeTool<KToolParamClean>},
        {"KToolParamGDFH", MakeTool<KToolParamGDFH>},
        {"KToolParamPATCombine", MakeTool<KToolParamPATCombine>},
        {"KToolParamPoint", MakeTool<KToolParamPoint>},
        {"KToolParamPointTD", MakeTool<KToolParamPointTD>},
        {"KToolParamRotate", MakeTool<KToolParamRotate>},
        {"KToolParamSym", MakeTool<KToolParamSym>},
    };
    // The array converts to a span over all eleven rows.
    return kList;
}
