#pragma once

#include <string>
#include <vector>

class KLenUnit;
class KMaker;
class KMBed;

// The lines of the information pane for the controller's selected bed:
// marker length, usable width, consumption per garment with and without
// waste, the fabric weight block (only for a non-zero gram weight),
// utilisation, piece and garment counts and the garments per size of each
// source file. Lengths in the current unit. None without a layer or a
// selected bed. The bed's summary is refreshed first.
std::vector<std::string> BuildMarkInfoLines(KMaker& maker);

// The lines of the bed's summary as it stands, lengths in the unit
// (millimetres and no unit name without one).
std::vector<std::string> FormatMarkInfoLines(const KMBed& bed, const KLenUnit* unit);
