// Writes the seed corpus of the marker fuzz targets with the library's own
// writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/sizetable/ksizetable.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "marker/model/source/kmfile.h"
#include "marker/testing/kmgradedpattern.h"
#include "marker/testing/kmsamplelayer.h"
#include "marker/testing/kmsamplepieces.h"
#include "pattern/file/kpatternenvelope.h"
#include "platform/file/kfile.h"

namespace {

bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The version selector byte, then a file of one group and one pattern of
// two sizes, then a placed group holding a hem piece.
std::string SourceTreeSeed(char versionByte) {
    KMFile file;
    file.SetName("衬衫");
    file.SetFileID(1);
    auto group = std::make_unique<KMPatternGroup>();
    group->SetName("面");
    auto pattern = std::make_unique<KMPattern>();
    pattern->SetName("前片");
    pattern->Add(kmsample::HemPiece());
    pattern->Add(kmsample::Piece("前片", 0, 0, 42000, 31000));
    group->Add(std::move(pattern));
    file.Add(std::move(group));
    KMArrange placed;
    placed.SetRotateA(1.5);
    placed.Add(kmsample::HemPiece());
    KFile out;
    file.Save(&out, 7.0);
    placed.Save(&out, 7.0);
    return std::string(1, versionByte) + out.Bytes();
}

// A pattern file of two pieces graded over four sizes.
std::string GradedPatternSeed() {
    KNameSpace factory;
    KGlobalData::SetNameSpace(&factory);
    KSizeTable sizes;
    for (int i = 0; i < 4; ++i) sizes.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
    sizes.GetSizeGroup().SetCurrCol(1);
    KGlobalData::SetSysSizeTable(&sizes);
    std::string bytes;
    {
        KLayer layer;
        BuildGradedLayer(layer, {3, 1}, 4.3);
        KFile file;
        if (KPatternEnvelope::Write(file, layer, &sizes)) bytes = file.Bytes();
    }
    KGlobalData::SetSysSizeTable(nullptr);
    KGlobalData::SetNameSpace(nullptr);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = WriteSeed(root / "sourcetree", "tree-v7", SourceTreeSeed(3));
    ok = WriteSeed(root / "sourcetree", "tree-v2", SourceTreeSeed(0)) && ok;
    KMSystemVariable settings;
    settings.GetMaterial().SetStrip(30, 40);
    settings.GetMaterial().SetOffset(5, 0);
    KFile setting;
    setting.WriteText("毫米");
    settings.Save(&setting);
    ok = WriteSeed(root / "msetting", "default", setting.Bytes()) && ok;
    const auto layer = kmsample::SampleLayer();
    KFile kmd;
    layer->Save(&kmd);
    ok = WriteSeed(root / "kmd", "sample.kmd", kmd.Bytes()) && ok;
    KMLayer::CleverData records;
    layer->ClollectMINFO(records);
    KFile shortForm;
    layer->SaveMINFO(&shortForm, records);
    ok = WriteSeed(root / "kmd", "short.kmd", shortForm.Bytes()) && ok;
    // The import target reads its own byte layout: a few plain bytes start it.
    ok = WriteSeed(root / "bdxfimport", "pieces",
                   std::string("\x01\x02StyleAB\x03\x01\x05\x01\x00\x10\x20\x30\x40\x50"
                               "\x60\x70\x80\x01\x02\x03\x04\x05\x06\x07\x08\x09",
                               30)) &&
         ok;
    const std::string graded = GradedPatternSeed();
    ok = !graded.empty() && WriteSeed(root / "patternimport", "graded.KPD", graded) && ok;
    return ok ? 0 : 1;
}
