// Writes the seed corpus of the server's fuzz targets with its own writers,
// one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/file/kfile.h"
#include "plotserver/fuzz/fuzzsupport.h"
#include "plotserver/server/iprintmanage.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

// Uses an error_code, so a failed copy returns false instead of throwing; an existing target is
// overwritten.
bool Copy(const std::filesystem::path& from, const std::filesystem::path& folder, const char* name) {
    std::filesystem::create_directories(folder);
    std::error_code error;
    std::filesystem::copy_file(from, folder / name, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool Write(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // True only when the stream is still good after the write.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vzplot_core_fuzz_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path seeds = argv[1];
    const auto& work = FuzzFolder();
    // Each step puts the call before `&& ok`, so later seeds are still written after an earlier
    // failure.
    bool ok = true;

    IIPrintFile* file = FuzzCreate<IIPrintFile>(CLSID_IPrintFile);
    int32_t data = 0;
    // Makes three polylines 30 units apart in x, with Data set to 0, 1 and 2.
    for (double offset : {0.0, 30.0, 60.0}) {
        IIPolyline* polyline = FuzzCreate<IIPolyline>(CLSID_IPolyline);
        polyline->Add(offset, 0);
        polyline->Add(offset + 25.5, 10.25);
        polyline->Add(offset + 5, 40);
        polyline->put_Data(data++);
        file->Add(polyline);
    }
    ok = file->WritePLTFile((work / "seed.plt").c_str()) == S_OK && ok;
    ok = file->WriteOUTFile((work / "seed.out").c_str()) == S_OK && ok;
    file->Release();
    ok = Copy(work / "seed.plt", seeds / "plt", "three-pens.plt") && ok;
    ok = Copy(work / "seed.out", seeds / "out", "three-polylines.out") && ok;

    PoltObjectArray profiles;
    PoltObject plotter;
    plotter.DeviceName = "IOLINE60AE";
    plotter.TypeName = "绘图机";
    profiles.Add(plotter);
    profiles.Add(PoltObject());
    profiles.SetCurrent(0);
    KFile profileFile;
    profiles.Save(profileFile);
    ok = Write(seeds / "polts", "two-profiles.pst", profileFile.Bytes()) && ok;

    IIPrintManage* queue = FuzzCreate<IIPrintManage>(CLSID_IPrintManage);
    KFile settings;
    // WriteSetting is reached through the implementation class, as the interface pointer does not
    // offer it.
    dynamic_cast<IPrintManage*>(queue)->WriteSetting(settings);
    queue->Release();
    ok = Write(seeds / "poltsetting", "defaults", settings.Bytes()) && ok;

    // Two characters of text and a font of a few records with strokes.
    std::string font(std::string(1, '\x04') + "A\xB0\xA1" "b");
    // Makes 4·94·64 = 24064 bytes of spaces, then overwrites spans at offsets (2·94+32)·64 = 14080
    // and 282·64 = 18048. The explicit counts copy past the embedded zero byte.
    std::string records(4 * 94 * 64, '\x20');
    records.replace((2 * 94 + 32) * 64, 4, "\x00\xFF\x0F\xF0", 4);
    records.replace(282 * 64, 2, "\x11\xEE", 2);
    ok = Write(seeds / "font", "small-font", font + records) && ok;

    // Removes the work folder; the exit code is 0 only when every seed was written.
    std::filesystem::remove_all(work);
    return ok ? 0 : 1;
}
