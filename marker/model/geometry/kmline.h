#pragma once

#include <cstdint>

#include "core/draw/integer/kiline.h"

// A segment of the marker side with the pattern object's line and cut type.
class KMLine : public KILine {
public:
    KMLine() = default;
    KMLine(int32_t ax, int32_t ay, int32_t bx, int32_t by) : KILine(ax, ay, bx, by) {}
    KMLine(const KMLine& other) = default;
    KMLine& operator=(const KMLine& other) = default;
    ~KMLine() override;

    int32_t m_lineType = -1;
    int32_t m_cutType = 0;
};
