#pragma once

#include <functional>
#include <string>
#include <vector>

class KSizeGroup;

// What the measurement lists share: one column per size with the grade
// difference between neighbours, values worked out size by size.
namespace KMeasureSizes {

inline constexpr const char* kDifference = "档差";

// The size names with "档差" between neighbours.
std::vector<std::string> SizeColumns(const KSizeGroup& group);
// Makes each size of the group current in turn, recomputes and calls measure
// with its index; then the earlier size is current again and recomputed, so
// the design is as before.
void ForEachSize(KSizeGroup& group, const std::function<void()>& recompute,
                 const std::function<void(int)>& measure);
// "%.2f" without trailing zeros.
std::string Format(double value);
// The values as texts with, between neighbours, the later minus the earlier
// as those texts read.
void AppendValues(std::vector<std::string>& row, const std::vector<double>& values);

}  // namespace KMeasureSizes
