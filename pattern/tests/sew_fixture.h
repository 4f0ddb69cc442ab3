#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpattern.h"

// A clean piece over a closed outline rule of corner points, its data frame
// owning everything (the coarse outline too, once seam allowance is on).
struct SewPiece {
    explicit SewPiece(const std::vector<std::pair<double, double>>& corners,
                      double defaultValue = 10) {
        piece.SetFrameTYPE(1);
        piece.SetDataFrame(&data);
        auto outline = std::make_unique<KPolygon>();
        clean = outline.get();
        piece.AddOutline(outline.release());  // the data frame owns it
        auto rule = std::make_unique<KOutlineSource>(clean);
        for (const auto& [x, y] : corners) {
            auto point = std::make_unique<KPoint>(x, y);
            points.push_back(point.get());
            rule->Add(point.get());
            piece.AddPoint(point.release());
        }
        if (!points.empty()) {
            rule->Add(points.front());
        }
        rule->Create();
        piece.AddSource(rule.release());
        piece.SetCleanOutline(clean);
        piece.GetSewData().SetDefaultValue(defaultValue);
    }

    // Switches seam allowance on (builds the coarse outline).
    KPolygon& Sew() {
        KSewCreate::CreateSewStructPAT(&piece);
        return *piece.GetCoarseOutline();
    }

    // A seam record of edge i -> i + 1 (cyclic) with both amounts given.
    KSewInfo& Record(int i, double startValue, double endValue) {
        auto& infos = piece.GetSewData().GetSewInfoA();
        KSewInfo info;
        info.point1 = points[static_cast<size_t>(i)];
        info.point2 = points[static_cast<size_t>(i + 1) % points.size()];
        info.startValue.SetValue(startValue);
        info.endValue.SetValue(endValue);
        infos.push_back(info);
        return infos.back();
    }

    KFrame data;
    KPattern piece;
    KPolygon* clean = nullptr;
    std::vector<KPoint*> points;
};

// The rectangle (0, 0), (100, 0), (100, 50), (0, 50), in this order.
inline std::vector<std::pair<double, double>> Rectangle100x50() {
    return {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
}
