// The server's interfaces stay in this file: their component variant type
// must not meet the size table's in one translation unit.
#include "apps/draftor/tests/plotmodule.h"

#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

// Registers the module copied into PlotModuleFolder. Gives true only when RegisterServer returns
// S_OK.
bool RegisterPlotModule() {
    return RegisterServer(PlotModuleFolder() / "libvzplot.so") == S_OK;
}

// Getter results are not checked, so a failed read leaves the defaults, and a count of 0 gives
// empty x and y. Vertices are read by index from 0 to count − 1.
PlottedLine ReadPolyline(IIPolyline* line) {
    PlottedLine out;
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

std::vector<PlottedLine> ReadPrintFile(IIPrintFile* file) {
    std::vector<PlottedLine> lines;
    int32_t count = 0;
    file->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* object = nullptr;
        file->GetAt(i, &object);
        void* polyline = nullptr;
        // Null items and items without IIPolyline are skipped. The polyline interface that
        // QueryInterface hands out is released once it has been copied.
        if (object && object->QueryInterface(IIPolyline::Iid, &polyline) == S_OK) {
            lines.push_back(ReadPolyline(static_cast<IIPolyline*>(polyline)));
            static_cast<IIPolyline*>(polyline)->Release();
        }
    }
    return lines;
}

// hp2xx runs through a shell in PNG mode with stderr merged into stdout. Everything it prints is
// appended to `output`. Returns −1 when popen fails and otherwise the status pclose reports.
int RunHp2xx(const std::filesystem::path& plt, const std::filesystem::path& png,
                    std::string& output) {
    const std::string command = "/usr/bin/hp2xx -m png -f '" + png.string() + "' '" + plt.string() +
                                "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[512];
    // Reads until fread gives 0, at end of output or on error.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    return ::pclose(pipe);
}
