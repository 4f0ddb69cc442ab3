#pragma once

#include <initializer_list>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kframe.h"

// Small drawing steps for the point tools' tests, on the given frame (its
// data frame owns what they add).
namespace PointScene {

// A point whose rule keeps it in place, and a curve through points, as the
// tool layer makes them.
inline KPoint* Point(KFrame& frame, double x, double y) { return KToolLayer::Point(frame, x, y); }
inline KPolyline* Curve(KFrame& frame, std::initializer_list<KPoint*> points) {
    return KToolLayer::Curve(frame, points);
}

// A straight line with its line rule.
inline KLine* RuledLine(KFrame& frame, KPoint* head, KPoint* tail) {
    auto* line = new KLine(head->x, head->y, tail->x, tail->y);
    frame.AddLine(line);
    frame.AddSource(new KLineSource(line, head, tail));
    return line;
}

// The vertex of the curve nearest to the level (x = level with byX, else
// y = level); its index.
inline int VertexNear(const KPolyline& curve, double level, bool byX) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(curve.m_x.size()); ++i) {
        const double d = byX ? curve.m_x[i] - level : curve.m_y[i] - level;
        const double b = byX ? curve.m_x[best] - level : curve.m_y[best] - level;
        if (d * d < b * b) {
            best = i;
        }
    }
    return best;
}

}  // namespace PointScene
