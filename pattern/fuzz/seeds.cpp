// Writes the seed corpus of the pattern library's fuzz targets with the
// project's own writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "gradingseeds.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kframe.h"
#include "platform/file/kfile.h"
#include "rules/testing/klibrarytables.h"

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
    return out && grading ? 0 : 1;
}
