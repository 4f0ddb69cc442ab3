#pragma once

#include <string>
#include <string_view>

// The rules the suite's grid windows share: how far they scroll and by how
// much a step moves, and how the up and down buttons of a number cell change
// its text. The windows keep their own cells and drawing.
class KGridRules {
public:
    static constexpr int kLine = 60;
    static constexpr int kPage = 120;
    // The scroll bar's top and bottom codes move by this much, not to the end.
    static constexpr int kTopBottom = 30;

    enum class ScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kTop, kBottom, kThumb };
    // The number kinds a spin knows; any other kind counts as whole.
    enum SpinKind { kWhole = 1, kDecimal = 2 };

    // The largest vertical position: the rows' height with a tenth to spare,
    // less the client height; never below 0.
    static int VerticalMax(int rowHeights, int clientHeight);
    // The largest horizontal position: the columns' width less the client
    // width; never below 0.
    static int HorizontalMax(int columnWidths, int clientWidth);
    // The position after a scroll action (thumb: the thumb's position),
    // clamped to 0 ... maximum.
    static int Scroll(int position, ScrollAction action, int thumb, int maximum);

    // The text after a button press: step +1 or -1 unless the value already
    // reached the maximum (up) or the minimum (down); -1 means no bound.
    // Whole numbers read the leading whole part ("2.5" is 2); decimals are
    // written "%f" without trailing zeros.
    static std::string Spin(std::string_view text, int kind, int minimum, int maximum, int step);
};
