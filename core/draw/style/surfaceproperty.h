#pragma once

#include <cstdint>
#include <string>

// A fill style: a colour and the name of the shape it is filled with.
struct SURFACEPROPERTY {
    int32_t color = 0xFFFFFF;
    std::string shapeName;

    bool operator==(const SURFACEPROPERTY&) const = default;
};
