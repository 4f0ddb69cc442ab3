#pragma once

#include <string>

// The label texts an output item carries along its grain line, shared by the
// plot and the layout window (which differ in the count line and placement).
namespace KOutputLabels {

// The layer, group and size names, two blanks after each part when the text
// so far is not empty.
std::string NamesLine(const std::string& layer, const std::string& group, const std::string& size);
// "缩水率:经向<warp>%纬向<weft>%", the numbers as "%f" trimmed; empty when
// both are 0.
std::string ShrinkLine(double warp, double weft);

}  // namespace KOutputLabels
