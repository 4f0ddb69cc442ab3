#include "drafttools/piece/kpiecetoolfactories.h"

#include "drafttools/piece/ktoolpatcreate.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> PieceToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolPATCreate", MakeTool<KToolPATCreate>},
    };
    return kList;
}
