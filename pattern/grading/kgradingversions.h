#pragma once

// Pattern-file versions (the save context's version) from which the seam and
// grading records hold their later fields. A record read from an older file
// leaves those fields at their defaults.
inline constexpr int kSewVertVersion = 3;         // perpendicular amounts of a seam record
inline constexpr int kSewExtendVersion = 4;       // extension amounts of a seam record
inline constexpr int kFurtherPieceVersion = 5;    // markers of a graded piece's further pieces
inline constexpr int kPointRefsVersion = 6;       // type, two points and two curves of a point record
inline constexpr int kPointMoreRefsVersion = 7;   // third and fourth point of a point record
