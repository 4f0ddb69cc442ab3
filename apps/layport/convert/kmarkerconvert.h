#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class KMakDoc;
class KMLayer;

// An older marker file's first marker as the marker model: one source file
// per source with a style, its groups, their patterns and one marker piece
// per size, coordinates in thousandths of a millimetre. Placed pieces,
// texts, materials and units are not carried over.

// A millimetre value in thousandths, truncated toward zero and kept within
// 32 bits (a value without a number gives 0).
int32_t ToMarkerUnits(double millimetres);

// Fills the layer's selected bed; nothing without a layer, a selected bed
// or a marker.
void ConvertMarker(const KMakDoc& doc, KMLayer* layer);
// The marker file of the converted document, built in memory with a maker
// of its own; none when the layer could not be written.
std::optional<std::string> ConvertedMarkerBytes(const KMakDoc& doc);
// Converts and saves in one atomic step: false (and the target as it was)
// when the file could not be written.
bool WriteConvertedMarker(const std::filesystem::path& target, const KMakDoc& doc);
