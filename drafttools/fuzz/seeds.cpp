// Writes the seed corpus of the design tools' fuzz targets with the
// project's own writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/curves/klinkedcurves.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

namespace {

// Truncates any earlier seed; returns false when the file cannot be opened or written.
bool WriteSeed(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Each key point gets a KBParamPointSource rule beside it in the frame.
KPoint* Key(KFrame* frame, double x, double y) {
    auto* point = new KPoint(x, y);  // the data frame owns it
    frame->AddPoint(point);
    frame->AddSource(new KBParamPointSource(point));
    return point;
}

// A curve with two free points and copies of every kind linked to it; a
// layer of pieces.
bool WriteLinkedCurveSeeds(const std::filesystem::path& root) {
    // One folder per fuzz target, named for the curvesandoutlines target.
    const std::filesystem::path folder = root / "curvesandoutlines";
    std::filesystem::create_directories(folder);
    KLayer layer;
    auto owned = std::make_unique<KFrame>();
    KFrame* frame = owned.get();
    // The layer takes ownership of the frame; frame stays a borrowed pointer to it.
    layer.AddFrame(std::move(owned));
    layer.SetSelFrame(frame);
    KFrame* data = layer.GetDataFrame();
    KPoint* a = Key(frame, 0, 0);
    KPoint* b = Key(frame, 60, 10);
    KPoint* c = Key(frame, 120, 0);
    std::vector<KPoint*> points{a};
    // A hidden free point goes between each pair of keys, so points ends up as a, free, b, free,
    // c: five points, one for each entry of the type list below.
    for (auto [x, y, from, to] : {std::tuple{30.0, -10.0, a, b}, std::tuple{90.0, 15.0, b, c}}) {
        auto* free = new KPoint(x, y);
        free->SetVisible(0);
        frame->AddPoint(free);
        frame->AddSource(new KCurveFreePointSource(free, from, to));
        points.push_back(free);
        points.push_back(to);
    }
    // Every copy below links to this master curve, except the combined copy, which links to the
    // moved copy.
    KPolyline* master = CreateCurvePolyline(points, {0, -1, -1, 1, 0}).AddTo(frame);
    KPoint* p = Key(frame, 200, 40);
    KPoint* q = Key(frame, 150, 120);
    CreateMirrorCurve(data, frame, master, p).AddTo(frame);
    CreateSymCurve(data, frame, master, p, q, a, c).AddTo(frame);
    KPolyline* moved = CreateMoveTransCurve(data, frame, master, a, q).AddTo(frame);
    CreateCombineTransCurve(data, frame, moved, a, q, b, p).AddTo(frame);
    CreatePartLinkCopyCurve(frame, master, a, b).AddTo(frame);
    // CreateAll is called before each Save, so both seeds are saved with their rules computed.
    layer.CreateAll(nullptr);
    KFile file;
    // Any failure stops here, so the pieces seed is written only after the family seed.
    if (layer.Save(&file) != 1 || !WriteSeed(folder / "family", file.Bytes())) {
        return false;
    }
    // Pieces with clean outlines for the outline and dart helpers.
    KLayer pieces;
    BuildSampleLayer(pieces, 12, 2);
    pieces.CreateAll(nullptr);
    KFile piecesFile;
    return pieces.Save(&piecesFile) == 1 && WriteSeed(folder / "pieces", piecesFile.Bytes());
}

}  // namespace

int main(int argc, char** argv) {
    // Takes exactly one argument, the root folder; anything else prints the usage and exits with
    // 2.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    // These are the same two namespaces, in the same order, that the fuzz target registers before
    // reading.
    KChainNameSpace factory;
    factory.AddNameSpace(std::make_unique<KPNameSpace>());
    factory.AddNameSpace(std::make_unique<KSNameSpace>());
    KGlobalData::SetNameSpace(&factory);
    const bool curves = WriteLinkedCurveSeeds(argv[1]);
    // The global is cleared before factory goes out of scope, so it never points at a destroyed
    // object.
    KGlobalData::SetNameSpace(nullptr);
    // Exit code 1 means a seed was not written.
    return curves ? 0 : 1;
}
