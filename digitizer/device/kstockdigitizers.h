#pragma once

#include <filesystem>

class DigitalObjectArray;

// The digitizer profiles the program ships with, so that a fresh install
// lists a working tablet: a text-record tablet that sends "XXXXX,YYYYY,A"
// and a carriage return per press or move (x and y in tenths of a
// millimetre from the lower left corner of a 1200 x 900 mm board, the key
// code one character, the key's own name; a blank code is a move) on COM2
// at 9600 baud, 8 data bits, no parity, 1 stop bit.
class KStockDigitizers {
public:
    static constexpr const char* kTextTabletName = "文本记录数字化仪";
    static constexpr const char* kTextTabletFormat = "XXXXX,YYYYY,A";
    static constexpr int kTextTabletCountsPerMillimetre = 10;
    static constexpr int kTextTabletWidth = 1200;
    static constexpr int kTextTabletLength = 900;

    // The stock profiles added to the list, the first one current.
    static void Fill(DigitalObjectArray& profiles);
    // Writes the stock profiles file unless one is there already (profiles
    // the user saved stay). 1 when the file is there afterwards.
    static int WriteUnlessPresent(const std::filesystem::path& file);
};
