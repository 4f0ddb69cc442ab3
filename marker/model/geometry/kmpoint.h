#pragma once

#include <cstdint>

#include "core/draw/integer/kipoint.h"

class KFile;

// A unite point of a marker piece, in thousandths of a millimetre.
class KMPoint : public KIPoint {
public:
    KMPoint() = default;
    KMPoint(int32_t px, int32_t py) : KIPoint(px, py) {}
    KMPoint(const KMPoint& other) = default;
    KMPoint& operator=(const KMPoint& other) = default;
    ~KMPoint() override;

    void _Move(int32_t dx, int32_t dy);
    // Turns about (cx, cy) by the angle in radians, computed in millimetres.
    void _Rotate(int32_t cx, int32_t cy, double angle);
    void _RevLR(int32_t c);
    void _RevUD(int32_t c);
    void _Scale(int32_t cx, int32_t cy, double factor);

    // The 8-byte record: x, y. The version is not looked at.
    bool Save(KFile* file, double version) const;
    // False, with the point unchanged, when the record is short.
    bool Load(KFile* file, double version);
};
