#include "drafttools/measure/kmeasuretoolfactories.h"

#include "drafttools/measure/ktoolmeasuredata.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> MeasureToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolMeasureData", MakeTool<KToolMeasureData>},
    };
    return kList;
}
