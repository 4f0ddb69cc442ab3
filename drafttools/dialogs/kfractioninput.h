#pragma once

#include <string>

// What to store for a size-table cell typed in inch-fraction mode n (8, 16 or
// 32): a text with the inch mark and no slash gets "/" and n appended
// (12"3 becomes 12"3/8 in mode 8); every other text, and every text in any
// other mode, stays as typed.
std::string CompleteFractionInput(const std::string& text, int n);
