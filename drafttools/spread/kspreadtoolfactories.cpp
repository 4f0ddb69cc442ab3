/*
 * Lists the spreading, dart and pleat tool factories as one static constant table of name and
 * creator pairs, returned as a span over it.
 */
#include "drafttools/spread/kspreadtoolfactories.h"

#include "drafttools/spread/kdartcorrectiontool.h"
#include "drafttools/spread/ktoolmidmutispread.h"
#include "drafttools/spread/ktoolmidmutispread2.h"
#include "drafttools/spread/ktoolmidmutispread3.h"
#include "drafttools/spread/ktoolmutitranspleate.h"
#include "drafttools/spread/ktoolpatcpleate.h"
#include "drafttools/spread/ktoolpatmutispread.h"
#include "drafttools/spread/ktoolpatpleate.h"
#include "drafttools/spread/ktoolply.h"
#include "drafttools/spread/ktoolpatpmutispread.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> SpreadToolFactories() {
    // Static storage keeps the returned span valid after the call. Each entry pairs a class-name
    // string with MakeTool for that class, so a name that differs from its class would not be
    // found by a lookup by name.
    static constexpr KToolFactory kList[] = {
        {"KToolMidMutiSpread", MakeTool<KToolMidMutiSpread>},
        {"KToolMidMutiSpread2", MakeTool<KToolMidMutiSpread2>},
        {"KToolMidMutiSpread3", MakeTool<KToolMidMutiSpread3>},
        {"KToolMutiTransPleate", MakeTool<KToolMutiTransPleate>},
        {"KToolPATMutiSpread", MakeTool<KToolPATMutiSpread>},
        {"KToolPATPMutiSpread", MakeTool<KToolPATPMutiSpread>},
        {"KToolPATPleate", MakeTool<KToolPATPleate>},
        {"KToolPATCPleate", MakeTool<KToolPATCPleate>},
        {"KToolPly", MakeTool<KToolPly>},
        {"KToolPATPleateM", MakeTool<KToolPATPleateM>},
        {"KToolPATPlyM", MakeTool<KToolPATPlyM>},
    };
    return kList;
}
