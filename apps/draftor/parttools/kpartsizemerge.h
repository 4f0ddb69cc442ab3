#pragma once

#include <string>
#include <vector>

class KSizeTable;

// Merges what an inserted part's formulas need from the part's size table
// (source) into the system size table (target), current group to current
// group. A target without columns first gets copies of the source's (names
// trimmed) and its first made current. Then, last name first, each missing
// name that is a row of the source is added as a copy of that row (texts
// trimmed) holding, in every column, the source's value at its current
// column: the text itself when both tables use length units of the same
// size, else the number converted into the target's unit, "%f" trimmed.
// Answers the names still missing, in their order.
std::vector<std::string> MergePartSizes(KSizeTable& target, KSizeTable& source,
                                        std::vector<std::string> missing);
