#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"

// A piece over objects the test owns: the piece only lists them.
struct AnnotatedPiece {
    AnnotatedPiece() { piece.SetDataFrame(&nobody); }

    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = item.get();
        objects.push_back(std::move(item));
        return raw;
    }

    KPolygon* Outline(std::vector<double> xs, std::vector<double> ys) {
        auto* outline = Make<KPolygon>();
        outline->m_x = std::move(xs);
        outline->m_y = std::move(ys);
        return outline;
    }

    // The same outline as clean and cut outline.
    void SetOutlines(KPolygon* outline) {
        piece.SetCleanOutline(outline);
        piece.SetCoarseOutline(outline);
    }

    // A save context listing every owned object in the order made.
    void List(KReadData& data) const {
        for (const auto& object : objects) {
            data.AddObject(object.get());
        }
    }

    KFrame nobody;
    std::vector<std::unique_ptr<KObject>> objects;
    KPattern piece;
};

// Points of a compound line or polyline as (x, y) pairs.
template <typename Line>
std::vector<std::pair<double, double>> PointsOf(const Line& line) {
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < line.m_x.size() && i < line.m_y.size(); ++i) {
        points.emplace_back(line.m_x[i], line.m_y[i]);
    }
    return points;
}

// Checks two point lists to a tolerance.
inline void ExpectPoints(const std::vector<std::pair<double, double>>& got,
                         const std::vector<std::pair<double, double>>& want,
                         double tolerance = 1e-9) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, tolerance) << "point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, tolerance) << "point " << i;
    }
}

// A record written with the given file version in the context.
template <typename T>
std::string RecordOf(const T& item, KReadData& data) {
    KFile file;
    item.Save(&file, &data);
    return file.Bytes();
}
