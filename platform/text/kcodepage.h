#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 in memory and GBK (code page 936) in every file the suite
// writes or reads. These conversions stand at the file boundary only.
namespace KCodePage {

// Converts UTF-8 to GBK bytes. Fails (returns false, out untouched) when the
// text is not valid UTF-8 or holds a character GBK cannot represent.
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);

// Converts GBK bytes to UTF-8. Fails on byte sequences that are not GBK.
bool GbkToUtf8(std::string_view gbk, std::string& utf8);

// True when every byte is below 0x80: the text is the same in both encodings.
bool IsAscii(std::string_view text);

// Byte length of the text in GBK; -1 when it cannot be converted. Limits given
// in bytes by the file formats count these bytes.
int GbkLength(std::string_view utf8);

// Orders two texts by their GBK bytes, the order stored files and users expect.
// Returns <0, 0 or >0. A text that cannot be converted compares by its UTF-8 bytes.
int CompareGbk(std::string_view a, std::string_view b);

}  // namespace KCodePage
