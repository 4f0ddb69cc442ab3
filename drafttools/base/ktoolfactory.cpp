/*
 * Resolves a tool class name to its make function by scanning the topic folders' factory lists in
 * a fixed order. The first match wins, so a name listed in two folders resolves to the earlier
 * folder's factory.
 */
#include "drafttools/base/ktoolfactory.h"

#include "drafttools/digitized/kdigitizedtoolfactories.h"
#include "drafttools/drafting/kdraftingtoolfactories.h"
#include "drafttools/grading/kgradingtoolfactories.h"
#include "drafttools/lines/klinetoolfactories.h"
#include "drafttools/measure/kmeasuretoolfactories.h"
#include "drafttools/piece/kpiecetoolfactories.h"
#include "drafttools/points/kpointtoolfactories.h"
#include "drafttools/select/kselecttoolfactories.h"
#include "drafttools/shapes/kshapetoolfactories.h"
#include "drafttools/spread/kspreadtoolfactories.h"
#include "drafttools/transform/ktransformtoolfactories.h"
#include "drafttools/view/kviewtoolfactories.h"

KToolFactory::Make KToolFactories::Find(std::string_view className) {
    // The order of this array is the search order, select first and view last. A class name in an
    // earlier list shadows the same name in a later one.
    const std::span<const KToolFactory> lists[] = {SelectToolFactories(), DraftingToolFactories(),
                                                   DigitizedToolFactories(),
                                                   PieceToolFactories(), SpreadToolFactories(),
                                                   GradingToolFactories(),
                                                   PointToolFactories(),
                                                   TransformToolFactories(),
                                                   ShapeToolFactories(), LineToolFactories(),
                                                   MeasureToolFactories(),
                                                   ViewToolFactories()};
    return Find(className, lists);
}

KToolFactory::Make KToolFactories::Find(std::string_view className,
                                        std::span<const std::span<const KToolFactory>> lists) {
    for (const std::span<const KToolFactory> list : lists) {
        for (const KToolFactory& factory : list) {
            // An entry with a null className is skipped, not compared, because turning a null char
            // pointer into a string_view for the comparison is not allowed.
            if (factory.className && className == factory.className) {
                return factory.make;
            }
        }
    }
    // This is also the result when lists is empty or every list is empty.
    return nullptr;
}
