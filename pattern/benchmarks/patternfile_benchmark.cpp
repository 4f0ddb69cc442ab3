// Cost of saving and loading a whole pattern file: generated layers whose data
// frame holds a chain of reference points (one object and one rule each) and a
// few pieces with seams, saved through the atomic write and loaded from disk,
// each beside a plain read() of the same file in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "core/testing/installed_factory.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/benchmarking/kstopwatch.h"
#include "platform/file/kfile.h"

namespace {

// The process's CPU time, user and system (page faults included), in
// milliseconds: on a shared machine it moves less than the wall time.
double CpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds of the work, its CPU milliseconds added to `cpu`.
template <typename Work>
double Milliseconds(Work work, double& cpu) {
    const double cpuStart = CpuMilliseconds();
    const double wall = KMilliseconds(work);
    cpu += CpuMilliseconds() - cpuStart;
    return wall;
}

// Page faults the process took so far (first touches of memory).
double PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// The peer: the same file read with plain read() calls into a buffer that is
// already there.
size_t PlainRead(const std::string& path, std::string& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got;
}

// The save peer: the same bytes written with plain write() calls and made
// durable with fsync(), as the atomic save makes its file durable.
bool PlainWrite(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n <= 0) {
            break;
        }
        put += static_cast<size_t>(n);
    }
    const bool durable = ::fsync(fd) == 0;
    ::close(fd);
    return durable && put == bytes.size();
}

// One round: the layer saved, loaded back and freed, then the file read
// and written by the peers; false when something failed.
struct Round {
    double save = 0, saveCpu = 0, load = 0, loadCpu = 0, loadFaults = 0, read = 0, write = 0;
    size_t bytes = 0;
};

bool RunRound(const KLayer& layer, const std::string& path, const std::string& peerPath,
              std::string& buffer, Round& round) {
    round = Round{};
    bool saved = false;
    round.save = Milliseconds([&] { saved = KPatternFile::SaveAs(layer, path); }, round.saveCpu);
    auto loaded = std::make_unique<KLayer>();
    bool reloaded = false;
    const double cpuBefore = CpuMilliseconds();
    const double faultsBefore = PageFaults();
    round.load = KMilliseconds([&] {
        KFile file;
        reloaded = file.Open(path) && loaded->Load(&file) == 1;
        round.bytes = file.GetLength();
    });
    round.loadCpu = CpuMilliseconds() - cpuBefore;
    round.loadFaults = PageFaults() - faultsBefore;
    loaded.reset();  // freeing the layer is not part of loading it
    buffer.resize(round.bytes);
    size_t got = 0;
    round.read = KMilliseconds([&] { got = PlainRead(path, buffer); });
    bool wrote = false;
    round.write = KMilliseconds([&] { wrote = PlainWrite(peerPath, buffer); });
    return saved && reloaded && got == round.bytes && wrote;
}

// Counters: the steady milliseconds of save (records and atomic write), load
// (one read, then the records; also its page faults), the run's first load,
// read() and write() + fsync(), save and load also in CPU time, the load's
// throughput as a share of read()'s (goal: at least 0.1) and the save's as a
// share of write() + fsync()'s (goal: at least 0.3).
//
// The first rounds of a run are not timed: the first load meets memory the
// process has not touched yet, as the first document opened does (its time
// is a counter of its own), and the heap settles over a few; the timed loads
// meet the memory earlier documents gave back, as read() meets a buffer that
// is already there.
constexpr int kWarmingRounds = 4;

void BM_SaveAndLoadLayer(benchmark::State& state) {
    InstalledFactory installed;
    KLayer layer;
    BuildSampleLayer(layer, static_cast<int>(state.range(0)), 8);
    layer.CreateAll(nullptr);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vz_pattern_benchmark_" + std::to_string(::getpid()) + ".kpd"))
                                 .string();
    const std::string peerPath = path + ".peer";
    std::string buffer;
    Round round;
    bool good = true;
    double firstLoad = 0;
    for (int warming = 0; warming < kWarmingRounds && good; ++warming) {
        good = RunRound(layer, path, peerPath, buffer, round);
        firstLoad = warming == 0 ? round.load : firstLoad;
    }
    Round sum;
    for (auto _ : state) {
        if (!good || !RunRound(layer, path, peerPath, buffer, round)) {
            state.SkipWithError("the layer did not save and load back");
            break;
        }
        sum.save += round.save;
        sum.saveCpu += round.saveCpu;
        sum.load += round.load;
        sum.loadCpu += round.loadCpu;
        sum.loadFaults += round.loadFaults;
        sum.read += round.read;
        sum.write += round.write;
        state.SetIterationTime((round.save + round.load) / 1000.0);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(peerPath);
    const auto runs = static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(round.bytes));
    state.SetComplexityN(state.range(0));
    state.counters["MB"] = static_cast<double>(round.bytes) / 1e6;
    state.counters["save_ms"] = sum.save / runs;
    state.counters["load_ms"] = sum.load / runs;
    state.counters["first_load_ms"] = firstLoad;
    state.counters["save_cpu_ms"] = sum.saveCpu / runs;
    state.counters["load_cpu_ms"] = sum.loadCpu / runs;
    state.counters["load_faults"] = sum.loadFaults / runs;
    state.counters["read_ms"] = sum.read / runs;
    state.counters["write_fsync_ms"] = sum.write / runs;
    state.counters["save_vs_write"] = sum.write / sum.save;
    state.counters["load_vs_read"] = sum.read / sum.load;
}

}  // namespace

BENCHMARK(BM_SaveAndLoadLayer)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
