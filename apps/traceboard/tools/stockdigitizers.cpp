// Writes the stock digitizer profiles file given on the command line, unless
// one is there already.
#include <iostream>

#include "digitizer/device/kstockdigitizers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: Traceboard_digitizers <Digits.DST>\n";
        return 2;
    }
    if (!KStockDigitizers::WriteUnlessPresent(argv[1])) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
