#pragma once

#include <cstdint>
#include <string>

// A display unit of the older marker file; factor is the length of one unit
// in centimetres.
struct KMakUnit {
    int32_t id = 0;
    std::string name;
    double factor = 1.0;
};
