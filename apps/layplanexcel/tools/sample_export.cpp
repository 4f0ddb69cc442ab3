// Writes the two files of Layplan's spreadsheet export for the sample marker
// into the folder given, as Layplan's export does: the input a test hands to
// an installed LayplanExcel. Usage: layplanexcel_sample_export <folder>
#include <cstdio>
#include <filesystem>

#include "apps/layplanexcel/app/layplanexcelfiles.h"
#include "marker/file/polylinefile.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layplanexcel_sample_export <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    auto layer = kmsample::SampleLayer();
    KMExcelData data;
    KFile info;
    bool written = layer->CreateExcelDataINFO(data) && KMLayer::SaveEXCELINFO(&info, data) &&
                   info.SaveAs(folder / LayplanExcelFiles::kInfoFile);
    KMLayer::DestoryExcelDataINFO(data);
    // One rectangle.
    const polylinefile::Polyline outline{{0, 100, 100, 0, 0}, {0, 0, 50, 50, 0}};
    written = written && polylinefile::Write(folder / LayplanExcelFiles::kPolylineFile, {outline}, 1, 1);
    return written ? 0 : 1;
}
