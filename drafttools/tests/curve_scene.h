#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/testing/installed_factory.h"
#include "drafttools/curves/knewcurve.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

// A layer with one design frame linked to the data frame, the factory of a
// program installed (for saving and loading), and builders of key points,
// free points and curves that hand everything to the design frame.
class CurveScene : public ::testing::Test {
protected:
    CurveScene() {
        m_chain.AddNameSpace(std::make_unique<KPNameSpace>());
        m_chain.AddNameSpace(std::make_unique<KSNameSpace>());
        m_installed = std::make_unique<InstalledFactory>(&m_chain);
        m_header = *KGlobalData::GetSysVariable();
        auto frame = std::make_unique<KFrame>();
        frame->SetName("结构图");
        design = frame.get();
        layer.AddFrame(std::move(frame));
        layer.SetSelFrame(design);
        data = layer.GetDataFrame();
    }
    ~CurveScene() override { *KGlobalData::GetSysVariable() = m_header; }

    // A key point: a free reference point with its rule.
    KPoint* Key(double x, double y, KFrame* frame = nullptr) {
        frame = frame ? frame : design;
        auto* point = new KPoint(x, y);
        frame->AddPoint(point);
        frame->AddSource(new KBParamPointSource(point));
        return point;
    }
    // A hidden free point between a and b.
    KPoint* Free(double x, double y, KPoint* a, KPoint* b, KFrame* frame = nullptr) {
        frame = frame ? frame : design;
        auto* point = new KPoint(x, y);
        auto* rule = new KCurveFreePointSource(point, a, b);
        point->SetVisible(0);
        frame->AddPoint(point);
        frame->AddSource(rule);
        return point;
    }
    // A plain curve over the points, added to the frame with its rule.
    KPolyline* Curve(std::vector<KPoint*> points, std::vector<double> types,
                     KFrame* frame = nullptr) {
        frame = frame ? frame : design;
        auto* curve = new KPolyline();
        auto* rule = new KCurveSource(curve);
        for (size_t i = 0; i < points.size(); ++i) {
            rule->Add(points[i], types[i]);
        }
        rule->Create();
        frame->AddObject(curve);
        frame->AddSource(rule);
        return curve;
    }
    // Key points at 0, 60, 120 mm with free points between them.
    KPolyline* Master(double dx = 0, double dy = 0) {
        k0 = Key(dx + 0, dy + 0);
        k2 = Key(dx + 60, dy + 0);
        k4 = Key(dx + 120, dy + 0);
        f1 = Free(dx + 30, dy - 10, k0, k2);
        f3 = Free(dx + 90, dy + 15, k2, k4);
        return Curve({k0, f1, k2, f3, k4}, {0, -1, -1, -1, 0});
    }
    static KCurveSource* RuleOf(const KPolyline* curve) {
        return dynamic_cast<KCurveSource*>(curve->GetSource());
    }
    static std::vector<KPoint*> PointsOf(const KPolyline* curve) {
        std::vector<KPoint*> points;
        const KCurveSource* rule = RuleOf(curve);
        for (int i = 0; i < rule->GetPointSize(); ++i) {
            points.push_back(rule->GetAtPoint(i));
        }
        return points;
    }
    // How many rules of the data frame have the object as a result.
    int RulesMaking(const KObject* object) const {
        int count = 0;
        for (int i = 0; i < data->GetSourceCount(); ++i) {
            count += data->GetAtSource(i)->FindDest(object) >= 0 ? 1 : 0;
        }
        return count;
    }
    std::string Saved(const KLayer& saved) const {
        KFile file;
        EXPECT_EQ(saved.Save(&file), 1);
        return file.Bytes();
    }

    // The saved bytes loaded into a new layer, which must save to the same
    // bytes, then recomputed.
    std::unique_ptr<KLayer> ReloadedSame(const std::string& bytes) const {
        auto loaded = std::make_unique<KLayer>();
        KFile in(bytes);
        EXPECT_EQ(loaded->Load(&in), 1);
        EXPECT_EQ(Saved(*loaded), bytes);
        loaded->CreateAll(nullptr);
        return loaded;
    }

    KLayer layer;
    KFrame* design = nullptr;
    KFrame* data = nullptr;
    KPoint* k0 = nullptr;
    KPoint* f1 = nullptr;
    KPoint* k2 = nullptr;
    KPoint* f3 = nullptr;
    KPoint* k4 = nullptr;

private:
    KChainNameSpace m_chain;
    std::unique_ptr<InstalledFactory> m_installed;
    KSystemVariable m_header;
};

// Runs a Python check from this folder with Debian's python3 and the
// arguments; what it printed, or nothing when it cannot run.
inline std::string RunScript(const char* testFile, const std::string& script,
                             const std::string& arguments) {
    const char* python = "/usr/bin/python3";
    const std::filesystem::path source(testFile);
    const std::filesystem::path buildRoot =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    std::filesystem::path path;
    for (const auto& candidate : {source.parent_path() / script,
                                  buildRoot / source.parent_path() / script,
                                  buildRoot / "include/vzdraft/drafttools/tests" / script}) {
        if (path.empty() && std::filesystem::exists(candidate)) {
            path = candidate;
        }
    }
    if (path.empty() || !std::filesystem::exists(python)) {
        return {};
    }
    const std::string command =
        std::string(python) + " '" + path.string() + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {};
    }
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        text.append(buffer, n);
    }
    pclose(pipe);
    return text;
}
