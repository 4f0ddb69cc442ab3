#include "apps/draftor/parttools/kdraftortoolfactories.h"

#include "apps/draftor/parttools/kdepartmentinserttool.h"

// A tool of the program is listed here, {"KToolName", MakeTool<KToolName>}.
std::span<const KToolFactory> DraftorToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KDepartmentInsertTool", MakeTool<KDepartmentInsertTool>},
    };
    return kList;
}
