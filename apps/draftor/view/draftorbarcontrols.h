#pragma once

#include <optional>
#include <string>

#include "platform/surface/kdevicetypes.h"

// The toolbar controls the view's commands read, found by command id. An id
// may stand on several bars: reading takes the first control of the id,
// selecting acts on every one. The main window implements it over its bars;
// tests script it. Every read answers nothing when no control has the id.
class DraftorBarControls {
public:
    // What the font combo shows: face name (UTF-8), character set, pitch
    // and family.
    struct Font {
        std::string faceName;
        int charSet = 1;
        int pitchAndFamily = 0;
    };
    // The font-size combo's size and the one it showed before, in twips;
    // -1 for an empty text and -2 for one that is not a size.
    struct FontSize {
        int twips = -1;
        int previous = -1;
    };

    virtual ~DraftorBarControls();

    // The selected item's index (-1 without a selection) and the shown text.
    virtual std::optional<int> GetComboIndex(unsigned id) const = 0;
    virtual std::optional<std::string> GetComboText(unsigned id) const = 0;
    // The text of item index of the first combo of the id.
    virtual std::optional<std::string> GetComboItemText(unsigned id, int index) const = 0;
    // Selects the item of that text in every combo of the id; false when no
    // combo has it.
    virtual bool SelectComboText(unsigned id, const std::string& text) = 0;
    // Selects, in every combo of the id, the text of item index of the first.
    virtual bool SelectComboItem(unsigned id, int index);
    virtual std::optional<KColorRef> GetButtonColor(unsigned id) const = 0;
    virtual std::optional<Font> GetFont(unsigned id) const = 0;
    virtual std::optional<FontSize> GetFontSize(unsigned id) const = 0;
    // Rebuilds the size list of the font-size combos of the id for the face
    // and shows the size (twips).
    virtual void SetFontSizes(unsigned id, const std::string& faceName, int twips) = 0;
    // Gives the keyboard focus back to the view.
    virtual void FocusView() = 0;
};
