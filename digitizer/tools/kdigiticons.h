#pragma once

class QImage;

// The cursor pictures the digitizer library carries, by id. The tools hand
// an id to the bridge; the host turns the picture into its mouse cursor.
namespace KDigitIcons {

inline constexpr unsigned kMarkPoint = 136;
inline constexpr unsigned kMarkLine = 137;
inline constexpr unsigned kGrainLine = 138;
inline constexpr unsigned kCross = 139;
inline constexpr unsigned kPiece = 140;
inline constexpr unsigned kPoint = 147;
inline constexpr unsigned kFreePoint = 148;
inline constexpr unsigned kGrainEnd = 149;
inline constexpr unsigned kSegment = 150;

// A 32 x 32 picture with its hot spot in the middle; a null image for an id
// the library does not carry.
QImage GetIcon(unsigned id);

}  // namespace KDigitIcons
