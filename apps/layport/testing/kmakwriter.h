#pragma once

// Older marker files (version 13) written from a plain description, for the
// converter's tests: only what the conversion reads is described; every
// other field gets a fixed value.

#include <string>
#include <utility>
#include <vector>

namespace kmakwriter {

using Points = std::vector<std::pair<double, double>>;

struct Piece {
    std::string name;
    Points coarse;
    Points clean;
    Points grain;
    std::vector<Points> inner;
    std::vector<Points> marks;
};

// The pieces of a style are referred to by their index in Style::pieces.
struct Info {
    int direction = 0;
    int count = 0;
    std::vector<int> pieces;
};

struct Size {
    std::string name;
    std::vector<int> pieces;
};

struct Group {
    std::string name;
    std::vector<Size> sizes;
};

struct Style {
    std::string name;
    std::vector<Piece> pieces;
    std::vector<Info> infos;
    std::vector<Group> groups;
};

struct Source {
    std::string name;
    std::vector<Style> styles;
};

// The file's bytes: no materials, the markers with these sources in order,
// no placed pieces, the first marker current.
std::string Write(const std::vector<std::vector<Source>>& markers);

}  // namespace kmakwriter
