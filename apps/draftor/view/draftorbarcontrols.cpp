/*
 * The default: the first combo's item text, then selection by that text; false when either step
 * finds nothing.
 */
#include "apps/draftor/view/draftorbarcontrols.h"

DraftorBarControls::~DraftorBarControls() = default;

bool DraftorBarControls::SelectComboItem(unsigned id, int index) {
    const std::optional<std::string> text = GetComboItemText(id, index);
    return text && SelectComboText(id, *text);
}
