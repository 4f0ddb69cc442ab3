#include "drafttools/select/kselecttoolfactories.h"

#include "drafttools/select/ktooldefault.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> SelectToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolDefault", MakeTool<KToolDefault>},
    };
    return kList;
}
