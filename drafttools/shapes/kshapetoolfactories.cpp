#include "drafttools/shapes/kshapetoolfactories.h"

#include "drafttools/shapes/ktoolcirle.h"
#include "drafttools/shapes/ktoolheyebian.h"
#include "drafttools/shapes/ktoolvcombine.h"
#include "drafttools/shapes/ktoolyuanjiao.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> ShapeToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolCirle", MakeTool<KToolCirle>},
        {"KToolHeyebian", MakeTool<KToolHeyebian>},
        {"KToolVCombine", MakeTool<KToolVCombine>},
        {"KToolYuanJiao", MakeTool<KToolYuanJiao>},
    };
    return kList;
}
