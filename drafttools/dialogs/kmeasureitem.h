#pragma once

#include <cstdint>
#include <string>

class KObject;
class KPattern;
class KPolyline;

// One measured piece as the measuring tools hand it to the measurement
// dialogs: the points (start and end of a length, or vertex and arm points of
// an angle), the curve a length runs along, the piece the points lie on and
// the piece's sign. Copied by value; nothing is owned.
class KMeasureItem {
public:
    std::string Text;  // the value in the current unit, filled by the dialogs
    KObject* First = nullptr;
    KObject* Second = nullptr;
    KObject* Third = nullptr;
    KPolyline* Curve = nullptr;
    KPattern* Pattern = nullptr;
    int32_t Sign = 1;

    // In internal units for the value type (4 length, 5 angle): the length of
    // the curve's part between the points nearest First and Second, else
    // their distance; the signed angle at First from Second to Third, in
    // degrees. 0 when a point is missing.
    double Measure(int dataType) const;
    // Measures into Text as a value of that type shows it, and answers Text
    // read back as a number: what the dialogs show and add up.
    double UpdateText(int dataType);
};
