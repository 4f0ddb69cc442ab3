#pragma once

// The pattern-file version from which marks (inner and outer flags, symbols)
// store their cut flag.
inline constexpr int kCutFlagVersion = 8;
