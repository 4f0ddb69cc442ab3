// Writes the seed corpus of the rule library's fuzz targets with the
// project's own writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "rules/testing/klibrarytables.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "ruletable";
    std::filesystem::create_directories(folder);
    KLibraryTables tables;
    std::ofstream out(folder / "library", std::ios::binary | std::ios::trunc);
    const std::string bytes = tables.Bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
