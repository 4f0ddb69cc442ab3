#pragma once

#include <string>
#include <vector>

// The names a formula uses: the formula cut at each of "()+-*/", each piece
// trimmed of blanks; pieces that are plain numbers are no names. A name
// counts only as a whole piece, so "腰围高+腰围" names 腰围 and 腰围高, while
// "腰围高*2" names only 腰围高. A formula that is a plain number names
// nothing. Rule ordering and cascading deletion both decide with this. Each
// name once, sorted.
std::vector<std::string> FormulaNames(const std::string& formula);
bool FormulaNamesMeasure(const std::string& formula, const std::string& name);
