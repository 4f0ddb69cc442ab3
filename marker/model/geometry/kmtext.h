#pragma once

#include <cstdint>

#include "core/model/geometry/ktext.h"

class KFile;

// A text of a marker piece. Unlike the rest of the marker geometry its
// position stays in millimetres; the transforms take thousandths of a
// millimetre like the others and convert.
class KMText : public KText {
public:
    KMText() = default;
    KMText(const KMText& other) = default;
    KMText& operator=(const KMText& other) = default;
    ~KMText() override;

    void _Move(int32_t dx, int32_t dy);
    // Turns the position about (cx, cy) and adds the angle to the writing.
    void _Rotate(int32_t cx, int32_t cy, double angle);
    // Mirrors the position; the writing angle becomes 180 - angle.
    void _RevLR(int32_t c);
    // Mirrors the position; the writing angle becomes 360 - angle.
    void _RevUD(int32_t c);
    // Scales the position about (cx, cy), kept in millimetres.
    void _Scale(int32_t cx, int32_t cy, double factor);

    // The object record of the text stays reachable beside the marker one.
    using KText::Load;
    using KText::Save;
    // x, y, angle, text, colour, 60 font bytes. The version is not looked at.
    bool Save(KFile* file, double version) const;
    // False, with the text unchanged, when the record is short.
    bool Load(KFile* file, double version);
};
