#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class IIPolyline;
class IIPrintFile;

// The real plotting server for tests, reached through the component runtime
// like a program reaches it. The server's interfaces stay in kplotmodule.cpp:
// their component variant type must not meet the size table's in one
// translation unit.
namespace kplotmodule {

// Copies the module, its stroke font and default profiles from the folder
// the build placed them in (vz_place_plot_server) into a folder of this
// process, once (a loaded module stays loaded), and registers it in the
// registry file in use.
bool Register(const std::filesystem::path& placed);

// One polyline of a print file as the server holds it.
struct Line {
    int32_t type = 0;
    int32_t data = 0;
    std::vector<double> x, y;
};

Line ReadPolyline(IIPolyline* line);
// The polylines of the file in order (other objects skipped).
std::vector<Line> ReadPrintFile(IIPrintFile* file);

// hp2xx run on a PLT file into a PNG: its exit status and what it said.
int RunHp2xx(const std::filesystem::path& plt, const std::filesystem::path& png,
             std::string& output);

}  // namespace kplotmodule
