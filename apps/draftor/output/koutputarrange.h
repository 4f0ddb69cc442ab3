#pragma once

#include <vector>

// The automatic arrangement of the output layout: boxes packed in columns
// along the fabric length with no gap, larger areas first, never turned.
class KOutputArrange {
public:
    struct Box {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        double area = 0;
    };
    struct Move {
        double dx = 0;
        double dy = 0;
    };

    // For each box, in the given order, how far it moves. Coordinates are
    // truncated toward zero first. A column takes boxes while the running
    // height stays strictly below the width; a box at least as high as the
    // width stands alone. Equal areas keep the order the exchange sort
    // leaves them in.
    static std::vector<Move> Arrange(const std::vector<Box>& boxes, double width);
};
