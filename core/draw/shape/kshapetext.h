#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reading helpers for the lines of the shape text file.
class KShapeText {
public:
    // The fields of one "<...>" item: the texts between its commas, field 0
    // being the item's keyword.
    using Fields = std::vector<std::string>;

    // The items of a line: the texts between each "<" and the ">" after it;
    // nothing outside them is read.
    static std::vector<Fields> SplitItems(std::string_view line);
    // The fields of one item; an item without a comma has one empty field.
    static Fields SplitFields(std::string_view item);
    // A decimal integer: leading blanks, an optional sign, then digits up to
    // the first other character; 0 when there are none. Out-of-range values
    // stop at the nearest 32-bit limit.
    static int32_t ToInt(std::string_view text);
    // Field i as a number; 0 for a field that is not there.
    static int32_t FieldValue(const Fields& fields, size_t i);
    // The keyword of a whole line: for "<KEY,...", KEY when its comma stands at
    // position 3 or later, else empty; without "<", the text before the first
    // comma (empty when there is none).
    static std::string LineKeyword(std::string_view line);
    // Leading and trailing white space removed.
    static std::string_view Trim(std::string_view text);
};
