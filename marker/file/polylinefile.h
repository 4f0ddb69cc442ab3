#pragma once

#include <filesystem>
#include <vector>

// The polyline file the outside spreadsheet-output program reads
// ("~$bexcel2.dat"): i32 polyline count, then per polyline i32 n and n
// pairs of f64 x, y.
namespace polylinefile {

struct Polyline {
    std::vector<double> x;
    std::vector<double> y;
};

// One polyline as the file keeps it: repeated points removed (from the last
// down to the second), scaled, and one of more than 10 points thinned by
// halves (points 0 .. n/2 and n/2 .. n - 1, tolerance 0.2) and joined.
Polyline Prepare(const Polyline& line, double scaleX, double scaleY);

// Writes the prepared polylines atomically; false (nothing written) on
// failure.
bool Write(const std::filesystem::path& path, const std::vector<Polyline>& polylines,
           double scaleX, double scaleY);

}  // namespace polylinefile
