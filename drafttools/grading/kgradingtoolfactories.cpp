#include "drafttools/grading/kgradingtoolfactories.h"

#include "drafttools/grading/ktoolautomark.h"
#include "drafttools/grading/ktoollinemark.h"
#include "drafttools/grading/ktoolmodifymark.h"
#include "drafttools/grading/ktoolpointmarktype.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> GradingToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolAutoMark", MakeTool<KToolAutoMark>},
        {"KToolPointMarkType", MakeTool<KToolPointMarkType>},
        {"KToolLineMark", MakeTool<KToolLineMark>},
        {"KToolModifyMark", MakeTool<KToolModifyMark>},
    };
    return kList;
}
