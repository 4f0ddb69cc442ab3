#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The number check of dialog edits: the whole text, blanks around it allowed,
// must be one decimal number ("12", "-3.5", "1e2"), read the same in every
// locale. A refused text shows kRefusal and the dialog stays open.
namespace KDialogNumber {

inline constexpr const char* kRefusal = "请输入一个有效的数值!";

// True with the value when the text is a number; value untouched otherwise.
bool Read(std::string_view text, double& value);
// Read, showing kRefusal (warning icon) when the text is no number.
bool Check(std::string_view text, double& value);
// A whole number: sign and digits only, blanks around them allowed, within
// 32 bits; value untouched otherwise.
bool ReadWhole(std::string_view text, int32_t& value);
// ReadWhole, showing kRefusal (warning icon) when the text is none.
bool CheckWhole(std::string_view text, int32_t& value);

// One number edit of a dialog and the text its field holds.
struct Exchange {
    std::string_view typed;
    std::string* field;
};
// Takes the edits into their fields in order, as a dialog reads its controls:
// the first text that is no number shows kRefusal, and it and every field
// after it keep their values. False then.
bool TakeInOrder(std::initializer_list<Exchange> edits);

}  // namespace KDialogNumber
