#pragma once

#include <cstdint>

#include "core/model/tools/ktool.h"

class KMaker;
class KMBed;
class KMScrollView;

// The base of the marker view's tools: unusable while an automatic run is
// active, and the move, turn and flip key commands on the selected groups
// for every tool that has no keys of its own. A tool works on the view it
// is made for and that view's controller.
class KMBaseTool : public KTool {
public:
    // The key-down message of Command.
    static constexpr unsigned kKeyDownMessage = 256;
    static constexpr unsigned kKeyLeft = 37;
    static constexpr unsigned kKeyUp = 38;
    static constexpr unsigned kKeyRight = 39;
    static constexpr unsigned kKeyDown = 40;
    static constexpr unsigned kKeyF1 = 112;
    static constexpr unsigned kKeyF9 = 120;
    static constexpr unsigned kKeyF10 = 121;
    static constexpr unsigned kKeyF11 = 122;
    static constexpr unsigned kKeyF12 = 123;
    // The cursor elsewhere than over something a tool acts on.
    static constexpr unsigned kCursorPlain = 6001;

    // The view is not owned and must outlive the tool.
    explicit KMBaseTool(KMScrollView& view) : m_view(view) {}
    ~KMBaseTool() override;

    // 1 while no automatic run is active.
    int IsUsable() override;
    // With message 256 (key down), the controller's selected bed and a
    // selection: the arrows move it by value thousandths of a millimetre,
    // F1 to F8 turn it by ±1, ±5, ±45 and ±90 degrees, F9 flips it top to
    // bottom, F10 left to right, F11 turns it a half turn and F12 by value
    // thousandths of a degree; then a full redraw, "modified" and command
    // 23. No undo snapshot. Always 1.
    int Command(unsigned message, unsigned key, int32_t value) override;

    // Sets the view's cursor to the picture of the id; the same id while the
    // cursor is still the one set does nothing. Answers the previous id.
    unsigned SetIconCursor(unsigned id);

    KMScrollView& View() const { return m_view; }
    KMaker& Maker() const;
    // The controller's selected bed, or null.
    KMBed* SelBed() const;

protected:
    // The turn of an F key: F1 to F8 and F11 (+180), in degrees; false for
    // other keys.
    static bool TurnOfKey(unsigned key, double& degrees);

private:
    KMScrollView& m_view;
};
