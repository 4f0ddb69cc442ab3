// Opening and saving a pattern through the document's own commands
// (DraftorDoc::OpenPath, DraftorDoc::OnFileSave), each in a fresh process as a
// user meets it: the benchmark starts this program again for every timed
// operation, the child times the one operation and hands back its ms.
// The peers run the same way: a plain open() + read() of the same file into a
// fresh buffer, and a write() + fsync of as many bytes into a new file.
// Counters: the four times (ms) and open / read, save / (write + fsync), the
// throughput ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/benchmarks/freshprocess.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/document/draftorframehost.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/kmeasuredchain.h"
#include "platform/benchmarking/kstopwatch.h"
#include "platform/file/kfile.h"

namespace {

// What the child does, the file it works on and where it writes its ms.
constexpr const char* kTaskVariable = "VZ_DOCUMENT_BENCH_TASK";
constexpr const char* kFileVariable = "VZ_DOCUMENT_BENCH_FILE";
constexpr const char* kResultVariable = "VZ_DOCUMENT_BENCH_RESULT";
constexpr const char* kChildName = "DocumentFilesChild";

class QuietFrame : public DraftorFrameHost {
public:
    std::string GetStatusText() const override { return {}; }
    void SetStatusText(const std::string&) override {}
    void DocumentPathChanged(const std::string&) override {}
};

// The program's objects with no question on saving and no password.
struct Program {
    explicit Program(const std::filesystem::path& folder) : process(folder) {
        process.GetSystemSetting().AskRegradeOnSave = 0;
        process.GetSystemSetting().PasswordProtect = 0;
        document.SetFrameHost(&frame);
        document.OnNewDocument();
    }
    DraftorProcess process;
    QuietFrame frame;
    DraftorDoc document;
};

// Open and read into a buffer made for it and not touched before; the
// millims, or a negative number on failure.
double TimedRead(const std::filesystem::path& path) {
    const auto size = static_cast<size_t>(std::filesystem::file_size(path));
    std::unique_ptr<char[]> buffer(new char[size]);
    bool ok = true;
    const double ms = KMilliseconds([&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        size_t got = 0;
        while (fd >= 0 && got < size) {
            const ssize_t read = ::read(fd, buffer.get() + got, size - got);
            if (read <= 0) {
                break;
            }
            got += static_cast<size_t>(read);
        }
        ok = fd >= 0 && got == size;
        if (fd >= 0) {
            ::close(fd);
        }
    });
    return ok ? ms : -1;
}

// Writes as many bytes as the file holds into a new file beside it, with
// fsync; the millims, or a negative number on failure.
double TimedWrite(const std::filesystem::path& path) {
    KFile file;
    if (!file.Open(path)) {
        return -1;
    }
    const std::string& bytes = file.Bytes();
    const std::filesystem::path copy = path.string() + ".peer";
    bool ok = true;
    const double ms = KMilliseconds([&] {
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        size_t put = 0;
        while (fd >= 0 && put < bytes.size()) {
            const ssize_t written = ::write(fd, bytes.data() + put, bytes.size() - put);
            if (written <= 0) {
                break;
            }
            put += static_cast<size_t>(written);
        }
        ok = fd >= 0 && put == bytes.size() && ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
    });
    std::filesystem::remove(copy);
    return ok ? ms : -1;
}

// The child's one operation.
void ChildRun(benchmark::State& state) {
    const std::string task = std::getenv(kTaskVariable);
    const std::filesystem::path path = std::getenv(kFileVariable);
    double ms = -1;
    for (auto _ : state) {
        if (task == "read") {
            ms = TimedRead(path);
        } else if (task == "write") {
            ms = TimedWrite(path);
        } else {
            Program program(path.parent_path());
            if (task == "open") {
                bool opened = false;
                ms = KMilliseconds([&] { opened = program.document.OpenPath(path.string()); });
                ms = opened ? ms : -1;
            } else if (task == "save" && program.document.OpenPath(path.string())) {
                bool saved = false;
                ms = KMilliseconds([&] { saved = program.document.OnFileSave(); });
                ms = saved ? ms : -1;
            }
        }
    }
    std::ofstream(std::getenv(kResultVariable)) << ms;
}

// Registered only in a child, which is started with a filter naming it.
const bool kChildRegistered = [] {
    if (std::getenv(kTaskVariable) && std::getenv(kFileVariable) && std::getenv(kResultVariable)) {
        benchmark::RegisterBenchmark(kChildName, ChildRun)->Iterations(1);
    }
    return true;
}();

// Runs this program as a child doing `task` on `path`; its ms, or a
// negative number when it failed.
double InChild(const std::string& task, const std::filesystem::path& path) {
    const std::filesystem::path result = path.string() + "." + task + ".ms";
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const bool ran = FreshProcess::Run(program, {std::string("--benchmark_filter=^") + kChildName + "/"},
                                       {std::string(kTaskVariable) + "=" + task,
                                        std::string(kFileVariable) + "=" + path.string(),
                                        std::string(kResultVariable) + "=" + result.string()})
                         .ok;
    double ms = -1;
    std::ifstream(result) >> ms;
    std::filesystem::remove(result);
    return ran ? ms : -1;
}

// Argument: the points of a chain whose points stand on measurements through
// formulas (one seamed piece at its end).
void BM_DocumentOpenSave(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vz_documentfiles_" + std::to_string(::getpid()) + "_" + std::to_string(points));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "chain.kpd";
    {
        Program program(folder);
        KLayer& layer = *program.document.GetLayer();
        BuildMeasuredChain(layer, points);
        layer.CreateAll(nullptr);
        if (!KPatternEnvelope::SaveAs(path, layer, KGlobalData::GetSysSizeTable())) {
            state.SkipWithError("the generated pattern could not be saved");
            return;
        }
    }
    double open = 0, read = 0, save = 0, write = 0;
    bool failed = false;
    for (auto _ : state) {
        const double times[4] = {InChild("open", path), InChild("read", path),
                                 InChild("save", path), InChild("write", path)};
        for (const double each : times) {
            failed = failed || each < 0;
        }
        open += times[0];
        read += times[1];
        save += times[2];
        write += times[3];
        state.SetIterationTime((times[0] + times[2]) / 1e3);
    }
    std::filesystem::remove_all(folder);
    if (failed) {
        state.SkipWithError("a child failed");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / runs;
    state.counters["read_ms"] = read / runs;
    state.counters["save_ms"] = save / runs;
    state.counters["write_fsync_ms"] = write / runs;
    state.counters["open_vs_read"] = open > 0 ? read / open : 0;
    state.counters["save_vs_write"] = save > 0 ? write / save : 0;
}
BENCHMARK(BM_DocumentOpenSave)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
