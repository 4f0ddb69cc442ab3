#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/plot/kprinting.h"
#include "platform/component/kcomresult.h"

// The plotting server as Draftor finds it beside the program: the module,
// its stroke font and default profiles copied once into a folder of this
// process (a loaded module stays loaded), registered in the registry file the
// test uses.
inline std::filesystem::path PlotModuleFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path built = VZ_DRAFTOR_BUILD_DIR;
        const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                           ("draftor-vzplot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy / "SysData");
        std::filesystem::copy_file(built / "libvzplot.so", copy / "libvzplot.so");
        std::filesystem::copy_file(built / "HxrCCvec.lib", copy / "HxrCCvec.lib");
        std::filesystem::copy_file(built / "SysData" / "Polts.PST", copy / "SysData" / "Polts.PST");
        static const struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        } remover{copy};
        return copy;
    }();
    return folder;
}

bool RegisterPlotModule();

// One polyline of a print file as the server holds it.
struct PlottedLine {
    int32_t type = 0;
    int32_t data = 0;
    std::vector<double> x, y;
};

PlottedLine ReadPolyline(IIPolyline* line);
std::vector<PlottedLine> ReadPrintFile(IIPrintFile* file);

// What hp2xx says of a PLT file, with its exit status.
int RunHp2xx(const std::filesystem::path& plt, const std::filesystem::path& png, std::string& output);
