#include "drafttools/points/kpointtoolfactories.h"

#include "drafttools/points/kdepartmentconnecttool.h"
#include "drafttools/points/ktooldividers.h"
#include "drafttools/points/ktoolprotractor.h"
#include "drafttools/points/ktoolreplacepoint.h"
#include "drafttools/points/ktoolvertpoint.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> PointToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolVertPoint", MakeTool<KToolVertPoint>},
        {"KToolProtractor", MakeTool<KToolProtractor>},
        {"KToolDividers", MakeTool<KToolDividers>},
        {"KToolReplacePoint", MakeTool<KToolReplacePoint>},
        {"KDepartmentConnectTool", MakeTool<KDepartmentConnectTool>},
    };
    return kList;
}
