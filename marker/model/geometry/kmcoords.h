#pragma once

#include <cstdint>
#include <vector>

// The coordinate arithmetic every marker geometry class shares: integer
// thousandths of a millimetre in, computed in millimetres where the rule
// says so, truncated back toward zero and held within 32 bits.
namespace kmcoords {

inline constexpr double kMillimetresPerUnit = 0.001;
inline constexpr double kUnitsPerMillimetre = 1000.0;

// Turns (x, y) about (cx, cy) by the angle (radians) in millimetres with
// KMath::Rotate; nothing when the angle is 0.
void Rotate(int32_t& x, int32_t& y, int32_t cx, int32_t cy, double angle);
// Mirror about the line at c.
int32_t Reflect(int32_t v, int32_t c);
// c + (v - c) * factor, truncated.
int32_t Scale(int32_t v, int32_t c, double factor);

void Move(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t dx, int32_t dy);
void Rotate(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t cx, int32_t cy,
            double angle);
void ReflectAll(std::vector<int32_t>& vs, int32_t c);
void Scale(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t cx, int32_t cy,
           double factor);

}  // namespace kmcoords
