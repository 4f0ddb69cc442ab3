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
    // Null: the class is looked up by name in the tool folders' factory
    // lists, then the program's own (apps/draftor/parttools). A row whose class
    // no list has registers nothing.
    Factory factory;
};

namespace DraftorToolTable {
inline constexpr size_t kRowCount = 72;
const std::array<DraftorToolRow, kRowCount>& Rows();
// The row's own factory, else the one the factory lists give its class;
// null when neither exists.
DraftorToolRow::Factory Resolve(const DraftorToolRow& row);
}  // namespace DraftorToolTable
