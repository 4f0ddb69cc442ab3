// Writes the seed corpus of the pattern library's fuzz targets with the
// project's own writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "gradingseeds.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "rules/testing/klibrarytables.h"

namespace {

// The annotation container over a small table: a box outline, four points
// and a curve, with one annotation of every kind.
bool WriteAnnotationSeed(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "annotations";
    std::filesystem::create_directories(folder);
    KLibraryTables tables;
    KReadData& data = tables.GetReadData();
    auto own = [&](std::unique_ptr<KObject> object) {
        KObject* raw = object.get();
        data.AddObject(raw);
        tables.GetTables().objects.push_back(std::move(object));
        return raw;
    };
    auto box = std::make_unique<KPolygon>();
    box->m_x = {0, 100, 100, 0};
    box->m_y = {0, 0, 60, 60};
    auto* outline = static_cast<KPolygon*>(own(std::move(box)));
    auto* a = static_cast<KPoint*>(own(std::make_unique<KPoint>(20, 20)));
    auto* b = static_cast<KPoint*>(own(std::make_unique<KPoint>(40, 20)));
    auto* c = static_cast<KPoint*>(own(std::make_unique<KPoint>(30, 45)));
    auto* d = static_cast<KPoint*>(own(std::make_unique<KPoint>(100, 30)));
    auto curveOwned = std::make_unique<KPolyline>();
    curveOwned->m_x = {10, 50, 90};
    curveOwned->m_y = {50, 40, 50};
    auto* curve = static_cast<KPolyline*>(own(std::move(curveOwned)));

    KFrame nobody;
    KPattern piece;
    piece.SetDataFrame(&nobody);  // the tables own what the piece lists
    piece.SetCleanOutline(outline);
    piece.SetCoarseOutline(outline);
    KPatternData& notes = piece.GetPatternData();
    auto symbol = std::make_unique<KSymbolData>();
    symbol->SetShapeName("圆");
    symbol->SetAnchor(c);
    symbol->SetGuideLine(curve);
    notes.AddSymbolData(std::move(symbol));
    auto net = std::make_unique<KNetData>();
    net->SetBasePoints(a, b);
    net->SetBaseCurve(curve);
    net->GetSpaceA() = {8, 10};
    notes.AddNetData(std::move(net));
    auto inner = std::make_unique<KInnerFlag>(c);
    inner->InitFlagType(2);
    notes.AddInnerFlagData(std::move(inner));
    auto outer = std::make_unique<KOuterFlag>(d, a, b);
    outer->InitFlagType(6);
    notes.AddOuterFlagData(std::move(outer));
    auto line = std::make_unique<KFlagLineData>();
    line->AddEntry(curve, a, b);
    line->AddEntry(nullptr, b, c);
    notes.AddFlagLineData(std::move(line));
    auto dart = std::make_unique<KPleateData>();
    for (KObject* e : std::initializer_list<KObject*>{a, c, b}) {
        dart->AddElement(e);
    }
    notes.AddPleateData(std::move(dart));
    auto ply = std::make_unique<KPlyData>();
    ply->SetKind(1);
    for (KObject* e : std::initializer_list<KObject*>{a, curve, b}) {
        ply->AddElement(e);
    }
    notes.AddPlyData(std::move(ply));
    auto edge = std::make_unique<KZhiKouLineData>();
    edge->SetOutline(outline);
    edge->SetPoints(a, a);
    notes.AddZhiKouLineData(std::move(edge));
    auto shrink = std::make_unique<KShrinkData>();
    shrink->SetPoints(a, c);
    notes.AddShrinkData(std::move(shrink));
    notes.Create();

    KFile file;
    file.WriteBytes(tables.Bytes());
    data.SetVersion(11);
    file.WriteInt(11);
    notes.Save(&file, &data);
    std::ofstream out(folder / "piece", std::ios::binary | std::ios::trunc);
    out.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
    return static_cast<bool>(out);
}

// A pattern-file block of a small layer with pieces, seams and a group.
bool WritePatternFileSeed(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "patternfile";
    std::filesystem::create_directories(folder);
    KLayer layer;
    BuildSampleLayer(layer, 6, 2);
    layer.CreateAll(nullptr);
    KFile file;
    if (layer.Save(&file) != 1) {
        return false;
    }
    std::ofstream out(folder / "layer", std::ios::binary | std::ios::trunc);
    out.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "framerecord";
    std::filesystem::create_directories(folder);
    KLibraryTables tables;
    KReadData& data = tables.GetReadData();
    auto outline = std::make_unique<KPolygon>();
    outline->m_x = {0, 100, 100, 0};
    outline->m_y = {0, 0, 60, 60};
    data.AddObject(outline.get());
    tables.GetTables().objects.push_back(std::move(outline));

    KFrame frame;
    KFrame nobody;
    frame.SetName("前片");
    frame.SetCoordinate(KCoordinate(10, 20, 0, 1));
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        frame.AddObject(data.GetAtObject(i));
    }
    for (int i = 0; i < data.GetSourceSize(); ++i) {
        frame.AddSource(data.GetAtSource(i));
    }
    KFile file;
    file.WriteBytes(tables.Bytes());
    frame.Save(&file, &data);
    frame.SetDataFrame(&nobody);  // the tables own what the frame lists
    std::ofstream out(folder / "frame", std::ios::binary | std::ios::trunc);
    out.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
    const bool grading = WriteGradingSeeds(argv[1]);
    const bool annotations = WriteAnnotationSeed(argv[1]);
    const bool patternFile = WritePatternFileSeed(argv[1]);
    return out && grading && annotations && patternFile ? 0 : 1;
}
