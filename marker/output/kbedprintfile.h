#pragma once

#include <string>
#include <vector>

class IIPrintFile;
class KLenUnitTable;
class KMBed;
class KPutOutControl;

// The plot file of a bed: the frame, the back bed, every placed piece's
// outlines, lines, grain arrow, texts and label, the fabric's stripes, the
// split lines and the header with the size list, each as the switch of its
// kind asks. Millimetres; the bed's own pieces enlarged by the fabric's
// shrink. Null when no element was made or the server refused the file; the
// caller owns (and releases) the file. hdc goes to the server's text shapes.
IIPrintFile* CreateBedPrintFile(const KLenUnitTable& units, KMBed& bed,
                                const KPutOutControl& switches, long hdc, long fontSize,
                                long fontSizeMin, long fontFixed);

// The plot file of the bed's frame alone, whose pages the view outlines:
// the fabric's width from the start to the right edge of the bed's
// rectangle, enlarged by the fabric's shrink. Null when the rectangle is
// flat or the server refused the file; the caller releases it.
IIPrintFile* CreateBedOutlineFile(const KMBed& bed);

// The header line of the plot: bed and fabric, plies, shrink, width, length,
// utilisation, consumption, weight and the counts called for and placed,
// from the bed's summary as it stands.
std::string BedPrintHeader(const KLenUnitTable& units, const KMBed& bed);
// The size list: each source file's name and its sizes with the garments
// placed.
std::string BedPrintSizeList(const KMBed& bed);
// The text cut into pieces of at most maxBytes bytes as a file stores it
// (GBK: two bytes a character outside ASCII), only between characters; one
// piece, the whole text, when maxBytes is 0 or less. A character wider than
// maxBytes makes a piece of its own.
std::vector<std::string> CutPrintText(const std::string& text, long maxBytes);
