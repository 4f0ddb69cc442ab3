#include "drafttools/view/kviewtoolfactories.h"

#include "drafttools/view/ktoolframemove.h"
#include "drafttools/view/ktoolzoom.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> ViewToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolFrameMove", MakeTool<KToolFrameMove>},
        {"KToolZoom", MakeTool<KToolZoom>},
    };
    return kList;
}
