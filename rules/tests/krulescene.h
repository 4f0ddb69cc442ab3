#pragma once

// What the table tests of the curve, crossing, circle, label and dart rules
// share: a scene that owns the parents of one rule, the expected points that
// the Python script beside the tests works out, and the runner of a table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"

namespace rulescene {

struct Scene {
    std::vector<std::unique_ptr<KObject>> objects;
    std::vector<std::unique_ptr<KData>> values;
    std::unique_ptr<KSource> rule;
    KPoint* D = nullptr;

    KPoint* P(double x, double y) {
        objects.push_back(std::make_unique<KPoint>(x, y));
        return static_cast<KPoint*>(objects.back().get());
    }
    KPolyline* Curve(std::vector<std::pair<double, double>> points) {
        auto curve = std::make_unique<KPolyline>();
        for (const auto& [x, y] : points) {
            curve->m_x.push_back(x);
            curve->m_y.push_back(y);
        }
        objects.push_back(std::move(curve));
        return static_cast<KPolyline*>(objects.back().get());
    }
    KData* V(double value, KDataTypeEnum type = kDataLength, const std::string& text = "") {
        auto data = std::make_unique<KData>("长度", type);
        data->SetUnsignedValue(std::fabs(value));
        data->SetSign(value);
        data->SetData(text);
        values.push_back(std::move(data));
        return values.back().get();
    }
    // Builds the rule under test with its parameter constructor, D placed
    // at (x, y) first.
    template <typename Rule, typename... Args>
    void Make(double x, double y, Args... args) {
        D = P(x, y);
        rule = std::make_unique<Rule>(D, args...);
    }
};

// The points the script prints, by key.
inline std::map<std::string, std::pair<double, double>> ScriptPoints(const char* testFile,
                                                                     const char* script) {
    // The compiler may name the source relative to the build folder, which
    // is the parent of the test program's own folder.
    std::filesystem::path path = std::filesystem::path(testFile).parent_path() / script;
    if (path.is_relative()) {
        path = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / path;
    }
    std::map<std::string, std::pair<double, double>> points;
    const std::string command = "/usr/bin/python3 '" + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return points;
    }
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, n);
    }
    pclose(pipe);
    std::istringstream lines(text);
    std::string key;
    double x = 0, y = 0;
    while (lines >> key >> x >> y) {
        points[key] = {x, y};
    }
    return points;
}

// One row of a family's table.
struct Row {
    const char* name;
    std::function<void(Scene&)> build;
    // What is done after building; Create by default.
    std::function<int(Scene&)> act;
    int want;
    double x, y;      // where D is afterwards, unless `key` names the script's point
    const char* key;  // null: x, y hold
};

inline int DoCreate(Scene& s) {
    return s.rule->Create();
}

inline void RunRows(const std::vector<Row>& rows,
                    const std::map<std::string, std::pair<double, double>>& script) {
    for (const Row& row : rows) {
        Scene s;
        row.build(s);
        const int got = row.act ? row.act(s) : DoCreate(s);
        EXPECT_EQ(got, row.want) << row.name;
        double x = row.x, y = row.y;
        if (row.key) {
            auto it = script.find(row.key);
            ASSERT_NE(it, script.end()) << row.key;
            x = it->second.first;
            y = it->second.second;
        }
        EXPECT_NEAR(s.D->x, x, 1e-6) << row.name;
        EXPECT_NEAR(s.D->y, y, 1e-6) << row.name;
        EXPECT_TRUE(std::isfinite(s.D->x) && std::isfinite(s.D->y)) << row.name;
    }
}

}  // namespace rulescene
