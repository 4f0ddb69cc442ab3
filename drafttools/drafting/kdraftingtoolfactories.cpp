#include "drafttools/drafting/kdraftingtoolfactories.h"

#include "drafttools/drafting/dtooldrawbox.h"
#include "drafttools/drafting/ktooldrawcurve.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> DraftingToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"DToolDrawBox", MakeTool<DToolDrawBox>},
        {"KToolDrawCurve", MakeTool<KToolDrawCurve>},
    };
    return kList;
}
