#pragma once

// Angle constants of the whole suite. Pi is written 3.14159265358, not M_PI:
// stored files and the comparisons of the callers depend on exactly these
// values, so they must not be replaced by full-precision multiples of pi.
inline constexpr double kPi = 3.14159265358;
inline constexpr double kHalfPi = 1.57079632679;
inline constexpr double kThreeHalfPi = 4.71238898037;
inline constexpr double kTwoPi = 6.28318530716;
inline constexpr double kSixteenthTurn = 0.3926990816975;
inline constexpr double kHalfTurnDegrees = 180;
// Degrees to radians (kPi / 180) and back (180 / kPi).
inline constexpr double kDegToRad = 0.01745329251988889;
inline constexpr double kRadToDeg = 57.29577951326093;
