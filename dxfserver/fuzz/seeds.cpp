// Seeds of the load fuzz target: the sample file written by our own writer as
// DXF and as BDXF. Usage: vzdxf_core_fuzz_seeds <folder>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxfserver/testing/dxfdirectfactories.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "load";
    std::filesystem::create_directories(folder);
    auto file = DxfRef<IDxfFile>::Adopt(DxfSample::MakeFile(DxfSample::kDirect));
    for (const bool bdxf : {false, true}) {
        std::string bytes;
        if (!static_cast<DxfFile*>(file.Get())->ToBytes(bdxf, bytes)) return 1;
        std::ofstream(folder / (bdxf ? "sample.bdxf" : "sample.dxf"), std::ios::binary) << bytes;
    }
    return 0;
}
