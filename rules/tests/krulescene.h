#pragma once

// What the table tests of the rules share: a scene that owns the parents of
// one rule, the expected points that a Python script beside the tests works
// out, the runner of a table, and the drawing of construction lines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "platform/surface/ksurface.h"

namespace rulescene {

// Owns what one case builds; D is the destination of the rule under test.
struct Scene {
    std::vector<std::unique_ptr<KObject>> objects;
    std::vector<std::unique_ptr<KData>> values;
    // Rules the case needs besides the one under test.
    std::vector<std::unique_ptr<KSource>> helpers;
    std::unique_ptr<KSource> rule;
    KPoint* D = nullptr;

    template <typename T>
    T* Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        objects.push_back(std::move(object));
        return raw;
    }
    KPoint* P(double x, double y) { return Add(std::make_unique<KPoint>(x, y)); }
    KPolyline* Curve(std::vector<std::pair<double, double>> points) {
        auto curve = std::make_unique<KPolyline>();
        for (const auto& [x, y] : points) {
            curve->m_x.push_back(x);
            curve->m_y.push_back(y);
        }
        return Add(std::move(curve));
    }
    KPolyline* Curve(std::vector<double> xs, std::vector<double> ys) {
        auto curve = std::make_unique<KPolyline>();
        curve->m_x = std::move(xs);
        curve->m_y = std::move(ys);
        return Add(std::move(curve));
    }
    // A curve of corner points built by its curve rule.
    KPolyline* Drawn(const std::vector<KPoint*>& points) {
        KPolyline* curve = Add(std::make_unique<KPolyline>());
        auto curveRule = std::make_unique<KCurveSource>(curve);
        for (KPoint* point : points) {
            curveRule->Add(point, 0);
        }
        curveRule->Create();
        helpers.push_back(std::move(curveRule));
        return curve;
    }
    KData* V(double value, KDataTypeEnum type = kDataLength, const std::string& text = "") {
        auto data = std::make_unique<KData>("长度", type);
        data->SetUnsignedValue(std::fabs(value));
        data->SetSign(value);
        data->SetData(text);
        values.push_back(std::move(data));
        return values.back().get();
    }
    KData* Value(int index) const { return rule->GetAtData(index); }
    // Builds the rule under test with its parameter constructor, D placed
    // at (x, y) first.
    template <typename Rule, typename... Args>
    void Make(double x, double y, Args... args) {
        D = P(x, y);
        rule = std::make_unique<Rule>(D, args...);
    }
};

// The points the script beside the test file prints, by key; empty when it
// cannot run. The script is found from the compiled file name (absolute, or
// relative to the build root the compiler ran in, the parent of the test
// program's own folder) or through the library's include root in the build.
inline std::map<std::string, std::pair<double, double>> ScriptPoints(const char* testFile,
                                                                     const char* script) {
    const char* python = "/usr/bin/python3";
    std::map<std::string, std::pair<double, double>> points;
    const std::filesystem::path source(testFile);
    const std::filesystem::path buildRoot =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::filesystem::path candidates[] = {
        source.parent_path() / script,
        buildRoot / source.parent_path() / script,
        buildRoot / "include/vzrules/rules/tests" / script,
    };
    std::filesystem::path path;
    for (const auto& candidate : candidates) {
        if (std::filesystem::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.empty() || !std::filesystem::exists(python)) {
        return points;
    }
    const std::string command = std::string(python) + " '" + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return points;
    }
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, n);
    }
    if (pclose(pipe) != 0) {
        return points;
    }
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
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

// Pixels of one colour on the surface.
inline int CountColor(const KSurface& surface, KColorRef color) {
    int count = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            count += surface.GetPixel(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

// The construction lines of the rules, each selected, at one pixel a
// millimetre.
inline void DrawSelected(KSurface& surface, const std::vector<std::unique_ptr<KSource>>& rules) {
    KDC dc(&surface);
    dc.SetScale(1.0);
    dc.Attach(&surface);
    dc.SetDrawMode(0);
    for (const auto& rule : rules) {
        rule->DrawSelect(&dc);
    }
}

}  // namespace rulescene
