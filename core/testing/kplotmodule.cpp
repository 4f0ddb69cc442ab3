#include "core/testing/kplotmodule.h"

#include <unistd.h>

#include <cstdio>

#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

namespace kplotmodule {

namespace {

std::filesystem::path CopyOnce(const std::filesystem::path& placed) {
    static const std::filesystem::path folder = [&placed] {
        const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                           ("vz-plotmodule-" + std::to_string(::getpid()));
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy / "SysData");
        for (const char* name : {"libvzplot.so", "HxrCCvec.lib", "SysData/Polts.PST"}) {
            std::filesystem::copy_file(placed / name, copy / name);
        }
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
    return RegisterServer(CopyOnce(placed) / "libvzplot.so") == S_OK;
}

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
        if (object && object->QueryInterface(IIPolyline::Iid, &polyline) == S_OK) {
            lines.push_back(ReadPolyline(static_cast<IIPolyline*>(polyline)));
            static_cast<IIPolyline*>(polyline)->Release();
        }
    }
    return lines;
}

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
