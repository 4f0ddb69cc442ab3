/*
 * Helps the plotting module's tests register the server from a private copy of its files, read the
 * polylines of a print file, and read pen strokes from an HPGL plot. It also renders a plot to PNG
 * with hp2xx. ReadHpglStrokes yields the pen-down segments that CountBarGlyphs groups into glyphs,
 * to count bars at their top or foot.
 */
#include "core/testing/kplotmodule.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

namespace kplotmodule {

namespace {

// The copy is made on the first call only; later calls return the same folder whatever path they
// pass. The folder name carries the process id, and any folder already there under that name is
// removed first.
std::filesystem::path CopyOnce(const std::filesystem::path& placed) {
    static const std::filesystem::path folder = [&placed] {
        const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                           ("vz-plotmodule-" + std::to_string(::getpid()));
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy / "SysData");
        // All three files must exist under placed; the throwing overload of copy_file fails the
        // call otherwise.
        for (const char* name : {"libvzplot.so", "HxrCCvec.lib", "SysData/Polts.PST"}) {
            std::filesystem::copy_file(placed / name, copy / name);
        }
        // A local static whose destructor removes the copied folder at program exit, ignoring
        // errors through the error_code overload.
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

}  // namespace

bool Register(const std::filesystem::path& placed) {
    // True only when the runtime answers S_OK for the copied library.
    return RegisterServer(CopyOnce(placed) / "libvzplot.so") == S_OK;
}

// Points are read by index up to the reported count, x and y kept in parallel vectors.
Line ReadPolyline(IIPolyline* line) {
    Line out;
    line->get_LineType(&out.type);
    line->get_Data(&out.data);
    int32_t count = 0;
    line->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        double x = 0, y = 0;
        line->GetAt(i, &x, &y);
        out.x.push_back(x);
        out.y.push_back(y);
    }
    return out;
}

std::vector<Line> ReadPrintFile(IIPrintFile* file) {
    std::vector<Line> lines;
    int32_t count = 0;
    file->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* object = nullptr;
        file->GetAt(i, &object);
        void* polyline = nullptr;
        // Items that do not offer the polyline interface are skipped; the reference this
        // QueryInterface added is released after reading.
        if (object && object->QueryInterface(IIPolyline::Iid, &polyline) == S_OK) {
            lines.push_back(ReadPolyline(static_cast<IIPolyline*>(polyline)));
            static_cast<IIPolyline*>(polyline)->Release();
        }
    }
    return lines;
}

// Splits the text at semicolons and keeps PU and PD commands. Each coordinate pair moves the pen,
// and while the pen is down each move becomes a stroke from the previous position, which starts at
// 0, 0 and carries across commands. E.g. "PU10,20;PD30,20,30,40;" gives strokes (10,20)-(30,20)
// and (30,20)-(30,40).
std::vector<Stroke> ReadHpglStrokes(const std::filesystem::path& plt) {
    std::vector<Stroke> strokes;
    std::ifstream file(plt, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    double x = 0, y = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        std::string_view command(text.data() + at, end - at);
        at = end + 1;
        while (!command.empty() && std::isspace(static_cast<unsigned char>(command.front()))) {
            command.remove_prefix(1);
        }
        if (command.size() < 2 || (command.substr(0, 2) != "PU" && command.substr(0, 2) != "PD")) continue;
        const bool down = command[1] == 'D';
        std::vector<double> numbers;
        std::string_view rest = command.substr(2);
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view field = rest.substr(0, comma);
            double value = 0;
            const char* first = field.data();
            while (first < field.data() + field.size() && std::isspace(static_cast<unsigned char>(*first))) ++first;
            // A field that does not parse counts as 0; an unpaired last number is dropped by the
            // loop below.
            std::from_chars(first, field.data() + field.size(), value);
            numbers.push_back(value);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
            if (down) strokes.push_back({x, y, numbers[i], numbers[i + 1]});
            x = numbers[i];
            y = numbers[i + 1];
        }
    }
    return strokes;
}

// Only strokes no longer than longest take part. Their ends are rounded to whole units, and
// strokes meeting at a rounded end are joined by union-find; each joined group is one glyph.
BarGlyphs CountBarGlyphs(const std::vector<Stroke>& strokes, double longest) {
    std::vector<Stroke> shortOnes;
    for (const Stroke& s : strokes) {
        if (std::hypot(s.x2 - s.x1, s.y2 - s.y1) <= longest) shortOnes.push_back(s);
    }
    // Strokes sharing an end (to the plotter unit) form one glyph.
    std::vector<size_t> root(shortOnes.size());
    for (size_t i = 0; i < root.size(); ++i) root[i] = i;
    const auto find = [&root](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    std::map<std::pair<long, long>, size_t> ends;
    for (size_t i = 0; i < shortOnes.size(); ++i) {
        for (const auto& [ex, ey] : {std::pair{shortOnes[i].x1, shortOnes[i].y1},
                                     std::pair{shortOnes[i].x2, shortOnes[i].y2}}) {
            const auto key = std::pair{std::lround(ex), std::lround(ey)};
            const auto [found, added] = ends.emplace(key, i);
            // The first stroke to reach an end owns it; each later stroke there is merged into the
            // owner's group.
            if (!added) root[find(i)] = find(found->second);
        }
    }
    // A bar may be traced in pieces (a "T" meets its stem): the horizontal
    // strokes of one height add up.
    struct Glyph {
        double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
        std::map<long, double> across;  // horizontal length by height
    };
    std::map<size_t, Glyph> glyphs;
    for (size_t i = 0; i < shortOnes.size(); ++i) {
        const Stroke& s = shortOnes[i];
        Glyph& g = glyphs[find(i)];
        g.left = std::min({g.left, s.x1, s.x2});
        g.right = std::max({g.right, s.x1, s.x2});
        g.bottom = std::min({g.bottom, s.y1, s.y2});
        g.top = std::max({g.top, s.y1, s.y2});
        const double across = std::abs(s.x2 - s.x1);
        // A stroke counts as horizontal when its rise is at most 15% of its run. Its length adds
        // up under its rounded mid height, so both halves of a bar split by a stem count together.
        if (std::abs(s.y2 - s.y1) <= 0.15 * across) g.across[std::lround((s.y1 + s.y2) / 2)] += across;
    }
    BarGlyphs counts;
    for (const auto& [key, g] : glyphs) {
        double barLength = 0, barY = 0;
        for (const auto& [y, length] : g.across) {
            if (length > barLength) {
                barLength = length;
                barY = static_cast<double>(y);
            }
        }
        const double width = g.right - g.left, height = g.top - g.bottom;
        // A glyph is kept when it is taller than half its width and its longest horizontal row
        // covers at least 60% of the width. E.g. width 10, height 14, a row 8 long at 13 above the
        // bottom: at = 13 / 14 ≈ 0.93, a bar on top.
        if (width <= 0 || height <= 0.5 * width || barLength < 0.6 * width) continue;
        const double at = (barY - g.bottom) / height;
        if (at > 0.75) ++counts.barOnTop;
        // Bars between a quarter and three quarters of the height count as neither.
        if (at < 0.25) ++counts.barAtFoot;
    }
    return counts;
}

// Runs hp2xx through the shell, appends everything it writes to standard output and standard error
// to output, and returns pclose's status, or -1 when no pipe opens. The plot is passed as an
// absolute path because the command first changes into the picture's folder.
int RunHp2xx(const std::filesystem::path& plt, const std::filesystem::path& png,
             std::string& output) {
    // hp2xx aborts on an output name of about 100 bytes: it runs in the
    // picture's folder and is given the bare name, whatever the folder's depth.
    const std::filesystem::path folder = png.has_parent_path() ? png.parent_path() : ".";
    const std::string command = "cd '" + folder.string() + "' && /usr/bin/hp2xx -m png -f '" +
                                png.filename().string() + "' '" +
                                std::filesystem::absolute(plt).string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    return ::pclose(pipe);
}

}  // namespace kplotmodule
