#include "drafttools/lines/klinetoolfactories.h"

#include "drafttools/lines/ktoolpallelcurve.h"
#include "drafttools/lines/ktoolpallelcurve2.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> LineToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolPallelCurve", MakeTool<KToolPallelCurve>},
        {"KToolPallelCurve2", MakeTool<KToolPallelCurve2>},
    };
    return kList;
}
