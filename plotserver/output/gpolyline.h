#pragma once

#include <vector>

#include "plotserver/output/gobject.h"

// A chain of points in millimetres, y up. X and Y always have the same length.
class GPolyline : public GObject {
public:
    const char* GetRuntimeClass() const override { return "GPolyline"; }

    void Move(double dx, double dy) override;
    // Turns every point about (cx, cy) by -angle radians (clockwise for a
    // positive angle); an angle of exactly 0 leaves the points as they are.
    void Rotate(double cx, double cy, double angle) override;
    // 1 when every point lies inside the box, bounds included; 1 when empty.
    virtual int IsInside(double xmin, double ymin, double xmax, double ymax) const;

    // The box of the points; with no points the outputs are left as they are.
    void GetRect(double& xmin, double& ymin, double& xmax, double& ymax) const;

    void AddPoint(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
    }
    int GetCount() const { return static_cast<int>(X.size()); }
    void Clear() {
        X.clear();
        Y.clear();
    }

    std::vector<double> X;
    std::vector<double> Y;
};

// The kinds of stroke lists; they behave as polylines.
class GCurve : public GPolyline {
public:
    const char* GetRuntimeClass() const override { return "GCurve"; }
};

// One character outline of the vector font.
class GOutline : public GCurve {
public:
    const char* GetRuntimeClass() const override { return "GOutline"; }
};

// Strokes as consecutive point pairs: dashes and text strokes.
class GComLine : public GPolyline {
public:
    const char* GetRuntimeClass() const override { return "GComLine"; }
};
