#pragma once

// The offsets a frame carries: the drawing context adds the first two to
// every world point before scaling, so one frame's objects show displaced
// without being moved. The other two values travel with the block.
class KCoordinate {
public:
    KCoordinate() = default;
    KCoordinate(double offsetX, double offsetY, double value3 = 0, double value4 = 0)
        : offsetX(offsetX), offsetY(offsetY), value3(value3), value4(value4) {}

    double offsetX = 0;  // millimetres
    double offsetY = 0;  // millimetres
    double value3 = 0;
    double value4 = 0;
};
