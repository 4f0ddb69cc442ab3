#pragma once

#include <array>
#include <memory>

class KDocument;
class KScrollView;
class KTool;

// The view's tools in the order they are registered: command id, the text of
// the command, the tool's class, and where a finished tool goes on to.
struct DraftorToolRow {
    using Factory = std::unique_ptr<KTool> (*)(KDocument* document, KScrollView* view);

    unsigned id;
    const char* text;
    const char* className;
    // The tool registered under this id when the tool finishes; 0 for none.
    unsigned forward;
    // Null while the tool's class is not part of the program: nothing is
    // registered under the id then.
    Factory factory;
};

namespace DraftorToolTable {
inline constexpr size_t kRowCount = 72;
const std::array<DraftorToolRow, kRowCount>& Rows();
}  // namespace DraftorToolTable
