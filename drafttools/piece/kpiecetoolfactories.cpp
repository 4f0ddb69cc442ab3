/*
 * Registers this folder's fifteen piece tools by class name in one constant table, which the rest
 * of the program reads through the returned span. Each entry pairs a class name with its MakeTool
 * instantiation, so adding a tool means including its header and adding one row here.
 */
#include "drafttools/piece/kpiecetoolfactories.h"

#include "drafttools/piece/ktoolboxcreatesew.h"
#include "drafttools/piece/ktoolflagline.h"
#include "drafttools/piece/ktoolnet.h"
#include "drafttools/piece/ktoolpatcombine.h"
#include "drafttools/piece/ktoolpatcreate.h"
#include "drafttools/piece/ktoolpatflag.h"
#include "drafttools/piece/ktoolpathem.h"
#include "drafttools/piece/ktoolpatm.h"
#include "drafttools/piece/ktoolpatmeasure.h"
#include "drafttools/piece/ktoolpatmirror.h"
#include "drafttools/piece/ktoolpatseparate.h"
#include "drafttools/piece/ktoolpatshrink.h"
#include "drafttools/piece/ktoolpatzhikou.h"
#include "drafttools/piece/ktoolsymbol.h"
#include "drafttools/piece/ptoolpatterncut.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> PieceToolFactories() {
    // The table is a static constexpr, so it lives for the whole program and the span returned
    // below never dangles.
    static constexpr KToolFactory kList[] = {
        {"KToolPATCreate", MakeTool<KToolPATCreate>},
        {"PToolPatternCut", MakeTool<PToolPatternCut>},
        {"KToolPATCombine", MakeTool<KToolPATCombine>},
        {"KToolPATSeparate", MakeTool<KToolPATSeparate>},
        {"KToolPATMirror", MakeTool<KToolPATMirror>},
        {"KToolPATHem", MakeTool<KToolPATHem>},
        {"KToolBoxCreateSew", MakeTool<KToolBoxCreateSew>},
        {"KToolPATM", MakeTool<KToolPATM>},
        {"KToolFlagLine", MakeTool<KToolFlagLine>},
        {"KToolPATFlag", MakeTool<KToolPATFlag>},
        {"KToolPATMeasure", MakeTool<KToolPATMeasure>},
        {"KToolNet", MakeTool<KToolNet>},
        {"KToolPATShrink", MakeTool<KToolPATShrink>},
        {"KToolPATZhikou", MakeTool<KToolPATZhikou>},
        {"KToolSymbol", MakeTool<KToolSymbol>},
    };
    // The array converts to a span that covers all of its entries.
    return kList;
}
