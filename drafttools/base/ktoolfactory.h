#pragma once

#include <memory>
#include <span>
#include <string_view>

class KDocument;
class KScrollView;
class KTool;

// How a program makes a tool it knows only by class name. Each topic folder
// of the tools keeps one list of these (its *toolfactories.cpp); a program's
// tool table names classes and finds them in the lists, so a new tool is
// added by touching only its own folder:
//
//     // drafttools/drafting/kdraftingtoolfactories.cpp
//     std::span<const KToolFactory> DraftingToolFactories() {
//         static constexpr KToolFactory kList[] = {
//             {"KToolDrawBox", MakeTool<KToolDrawBox>},
//         };
//         return kList;
//     }
struct KToolFactory {
    using Make = std::unique_ptr<KTool> (*)(KDocument* document, KScrollView* view);

    const char* className;
    Make make;
};

// The factory of a tool class built with the document and the view.
template <class Tool>
std::unique_ptr<KTool> MakeTool(KDocument* document, KScrollView* view) {
    return std::make_unique<Tool>(document, view);
}

namespace KToolFactories {
// The first factory of the class name in the lists given (every topic
// folder's by default: select, drafting, digitized, piece, spread, grading,
// view and the rest); null when no list has it.
KToolFactory::Make Find(std::string_view className);
KToolFactory::Make Find(std::string_view className,
                        std::span<const std::span<const KToolFactory>> lists);
}  // namespace KToolFactories
