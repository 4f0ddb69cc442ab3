#include "drafttools/transform/ktransformtoolfactories.h"

#include "drafttools/transform/ktoolcombinetransobject.h"
#include "drafttools/transform/ktoolmirrortransobject.h"
#include "drafttools/transform/ktoolmovetransobject.h"
#include "drafttools/transform/ktoolrotatetransobject.h"
#include "drafttools/transform/ktoolsymmetrytransobject.h"

// A tool of this folder is listed here, {"KToolName", MakeTool<KToolName>},
// in a constant table: Draftor's tool table finds it by its class name.
std::span<const KToolFactory> TransformToolFactories() {
    static constexpr KToolFactory kList[] = {
        {"KToolMirrorTransObject", MakeTool<KToolMirrorTransObject>},
        {"KToolSymmetryTransObject", MakeTool<KToolSymmetryTransObject>},
        {"KToolMoveTransObject", MakeTool<KToolMoveTransObject>},
        {"KToolRotateTransObject", MakeTool<KToolRotateTransObject>},
        {"KToolCombineTransObject", MakeTool<KToolCombineTransObject>},
    };
    return kList;
}
