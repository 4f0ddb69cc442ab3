#pragma once

#include <string>

// A font for texts on the surface. The height is in pixels; a negative
// height asks for that character height, a positive one for that cell height,
// as the stored text properties give it.
struct KFont {
    static constexpr int kNormal = 400;
    static constexpr int kBold = 700;

    std::string family;  // UTF-8; empty for the default family
    int height = -16;
    int weight = kNormal;
    bool italic = false;
    bool underline = false;
    // Writing angle in tenths of a degree, counterclockwise as displayed.
    int escapement = 0;

    friend bool operator==(const KFont&, const KFont&) = default;
};
