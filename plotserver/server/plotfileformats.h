#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plotserver/output/penpolyline.h"

// The two exchange files of a plot file: PLT (HP-GL text, 40 units per
// millimetre, y down) and OUT (binary polylines in millimetres).
namespace PlotFileFormats {

constexpr double kPltUnitsPerMm = 40.0;
constexpr double kPltMmPerUnit = 0.025;

using PenPolyline = ::PenPolyline;

// The PLT text of polylines already mirrored for the file; lines end in CRLF.
// Polylines whose data is not 0, 1 or 2 are not written.
std::string FormatPlt(const std::vector<const PenPolyline*>& polylines);
// Parses a PLT text into polylines of at least two points, in file
// coordinates. False when the first line is not "IN;".
bool ParsePlt(std::string_view text, std::vector<PenPolyline>& polylines);

std::string FormatOut(const std::vector<const PenPolyline*>& polylines);
// False for another signature, a count the file cannot hold or a short file.
bool ParseOut(std::string_view bytes, std::vector<PenPolyline>& polylines);

// A coordinate of the PLT file: value * 40 + 0.5 truncated toward zero,
// clamped to what a 32-bit plotter coordinate holds.
int64_t ToPltUnits(double millimetres);

}  // namespace PlotFileFormats
