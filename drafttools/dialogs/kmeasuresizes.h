#pragma once

#include <functional>
#include <string>
#include <vector>

class KMeasureItem;
class KSizeGroup;

// What the measurement lists share: one column per size with the grade
// difference between neighbours, values worked out size by size.
namespace KMeasureSizes {

inline constexpr const char* kDifference = "档差";

// The current group of the system size table; null without one.
KSizeGroup* CurrentGroup();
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

// A "长度" row per item ("+" or "-" by its sign, then the absolute values
// of its signed values per size) and the "累计" row of the signed totals.
void AppendLengthRows(std::vector<std::vector<std::string>>& rows, const std::vector<KMeasureItem>& items,
                      const std::vector<std::vector<double>>& values, const std::vector<double>& totals);

}  // namespace KMeasureSizes
