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

// One pen-down stroke of an HP-GL file, in plotter units.
struct Stroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The strokes of the absolute PU/PD moves of an HP-GL file the server wrote.
std::vector<Stroke> ReadHpglStrokes(const std::filesystem::path& plt);

// The glyphs among the strokes no longer than longest that carry a bar
// across their width near one end ("T", "F", "7"): a glyph is a run of
// strokes joined end to end. Counted by where the bar lies seen with +y up.
struct BarGlyphs {
    int barOnTop = 0;
    int barAtFoot = 0;
};
BarGlyphs CountBarGlyphs(const std::vector<Stroke>& strokes, double longest);

// hp2xx run on a PLT file into a PNG: its exit status and what it said.
int RunHp2xx(const std::filesystem::path& plt, const std::filesystem::path& png,
             std::string& output);

}  // namespace kplotmodule
