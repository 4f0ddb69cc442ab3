#pragma once

#include <cstdint>
#include <string>

#include "core/draw/shape/kshapetext.h"

class KFile;

// Two grid points: the ends of a line, or opposite corners of a box or of an
// ellipse's bounding rectangle. Stored and written alike for the three.
struct KShapeCorners {
    // The keyword item needs the four numbers.
    static constexpr size_t kTextFields = 5;

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    void Save(KFile* file) const;
    bool Load(KFile* file);
    // "<KEYWORD,x1,y1,x2,y2>"
    std::string Text(const char* keyword) const;
    // From fields 1 to 4 of the keyword item.
    void Set(const KShapeText::Fields& fields);
};
