// Cost of re-running and of saving and reloading the construction rules of a
// drawing: a chain of points, each kept at an offset from the one before by a
// reference-point rule, joined by line rules. Every rule depends on the one
// before it, so one changed point moves the whole chain.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/testing/installed_factory.h"
#include "core/testing/rules_test_support.h"

namespace {

using rules_test::Drawing;

std::unique_ptr<Drawing> BuildChain(int points) {
    auto drawing = std::make_unique<Drawing>();
    KPoint* previous = drawing->Add<KPoint>(0, 0);
    drawing->Add<KSourceBeginPoint>(previous);
    for (int i = 1; i < points; ++i) {
        KPoint* point = drawing->Add<KPoint>(i * 1.0, (i % 7) * 0.5);
        drawing->Add<KBParamPointSource>(point)->SetParamPoint(previous);
        KLine* line = drawing->Add<KLine>();
        drawing->Add<KLineSource>(line, previous, point);
        previous = point;
    }
    return drawing;
}

void BM_RecomputeChain(benchmark::State& state) {
    InstalledFactory installed;
    auto drawing = BuildChain(static_cast<int>(state.range(0)));
    auto* first = dynamic_cast<KPoint*>(drawing->objects.front().get());
    for (auto _ : state) {
        first->Move(0.001, 0);
        benchmark::DoNotOptimize(drawing->Recompute());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawing->rules.size()));
    state.SetComplexityN(state.range(0));
}

// The document's side of a pattern file, as the pattern model writes it: the
// three tables (objects, values, rules), each a count and per entry the
// factory id and the record, a rule's record framed by its length. The same
// bytes as Drawing::Save, written straight into one file with the tables
// indexed once, and read back from the file as opened.
bool SaveDocument(const Drawing& drawing, KFile& file) {
    KReadData data;
    data.Reserve(static_cast<int>(drawing.objects.size()), static_cast<int>(drawing.values.size()),
                 static_cast<int>(drawing.rules.size()));
    KTableFile::Collect(drawing, data);
    file.WriteInt(static_cast<int32_t>(drawing.objects.size()));
    for (const auto& object : drawing.objects) {
        file.WriteInt(object->GetObjectID());
        object->Save(&file, &data);
    }
    file.WriteInt(static_cast<int32_t>(drawing.values.size()));
    for (const auto& value : drawing.values) {
        file.WriteInt(value->GetDataID());
        value->Save(&file);
    }
    file.WriteInt(static_cast<int32_t>(drawing.rules.size()));
    for (const auto& rule : drawing.rules) {
        file.WriteInt(static_cast<int32_t>(rule->GetSourceID()));
        const size_t record = file.BeginBlock();
        rule->Save(&file, &data);
        file.EndBlock(record);
    }
    return file.ok();
}

// Null when the file is not a good drawing.
std::unique_ptr<Drawing> LoadDocument(KFile& file) {
    KNameSpace* factory = KGlobalData::GetNameSpace();
    auto drawing = std::make_unique<Drawing>();
    KReadData data;
    constexpr size_t kSmallestEntry = 8;  // factory id and one more field
    int32_t objects = 0;
    if (!file.ReadCount(objects, kSmallestEntry)) {
        return nullptr;
    }
    // A count the file can hold: the other tables come later.
    data.Reserve(objects, 0, 2 * objects);
    drawing->objects.reserve(static_cast<size_t>(objects));
    for (int32_t i = 0; i < objects; ++i) {
        int32_t id = 0;
        file.ReadInt(id);
        std::unique_ptr<KObject> object = factory->CreateObject(id);
        if (!object || !object->Load(&file, &data)) {
            return nullptr;
        }
        data.AddObject(object.get());
        drawing->Own(std::move(object));
    }
    int32_t values = 0;
    if (!file.ReadCount(values, kSmallestEntry)) {
        return nullptr;
    }
    for (int32_t i = 0; i < values; ++i) {
        int32_t id = 0;
        file.ReadInt(id);
        std::unique_ptr<KDataObject> value = factory->CreateData(id);
        if (!value || !value->Load(&file)) {
            return nullptr;
        }
        data.AddData(value.get());
        drawing->Own(std::move(value));
    }
    int32_t rules = 0;
    if (!file.ReadCount(rules, kSmallestEntry)) {
        return nullptr;
    }
    drawing->rules.reserve(static_cast<size_t>(rules));
    for (int32_t i = 0; i < rules; ++i) {
        int32_t id = 0;
        int32_t length = 0;
        file.ReadInt(id);
        file.ReadInt(length);
        const size_t end = file.GetPosition() + static_cast<size_t>(length);
        std::unique_ptr<KSource> rule = factory->CreateSource(id);
        if (!rule || !rule->Load(&file, &data) || file.GetPosition() != end) {
            return nullptr;
        }
        data.AddSource(rule.get());
        drawing->Own(std::move(rule));
    }
    return file.ok() && file.Remaining() == 0 ? std::move(drawing) : nullptr;
}

// Wall time of one call in milliseconds, and the page faults it took.
struct Measured {
    double milliseconds = 0;
    long faults = 0;
};

template <typename Work>
Measured Measure(Work work) {
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    return {std::chrono::duration<double, std::milli>(stop - start).count(),
            (after.ru_minflt + after.ru_majflt) - (before.ru_minflt + before.ru_majflt)};
}

// First (cold) iteration apart from the mean of the others.
struct Phase {
    Measured first;
    Measured steady;
    int runs = 0;

    void Add(const Measured& m) {
        if (runs++ == 0) {
            first = m;
            return;
        }
        steady.milliseconds += m.milliseconds;
        steady.faults += m.faults;
    }
    double SteadyMilliseconds() const { return runs > 1 ? steady.milliseconds / (runs - 1) : first.milliseconds; }
    double SteadyFaults() const {
        return runs > 1 ? static_cast<double>(steady.faults) / (runs - 1) : static_cast<double>(first.faults);
    }
};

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

// Saving the chain to a file (records written, then the atomic save with its
// flushes) and loading it back (one read, then the records), each interleaved
// with a plain read() of the same file, over a fixed number of iterations.
// Counters: the first (cold) and the steady times of each phase, page faults
// per iteration, and the throughput of save and load as a share of read()'s.
void BM_SaveAndReloadChain(benchmark::State& state) {
    InstalledFactory installed;
    auto drawing = BuildChain(static_cast<int>(state.range(0)));
    drawing->Recompute();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vz_rules_benchmark_" + std::to_string(::getpid()) + ".kpd"))
                                 .string();
    // The document's writer and reader give the bytes the test helper does.
    KFile same;
    if (!SaveDocument(*drawing, same) || same.Bytes() != drawing->Save()) {
        state.SkipWithError("the document's writer differs from the test helper's");
        return;
    }
    Phase save;
    Phase records;  // the records alone, without the atomic write
    Phase load;
    Phase read;
    size_t bytes = 0;
    std::string buffer;
    for (auto _ : state) {
        bool saved = false;
        KFile written;
        const Measured recording = Measure([&] { saved = SaveDocument(*drawing, written); });
        const Measured writing = Measure([&] { saved = saved && written.SaveAs(path); });
        const Measured saving{recording.milliseconds + writing.milliseconds, recording.faults + writing.faults};
        save.Add(saving);
        records.Add(recording);
        std::unique_ptr<Drawing> loaded;
        const Measured loading = Measure([&] {
            KFile file;
            if (file.Open(path)) {
                loaded = LoadDocument(file);
            }
            bytes = file.GetLength();
        });
        load.Add(loading);
        const bool reloaded = loaded != nullptr;
        loaded.reset();  // freeing the loaded drawing is not part of loading it
        buffer.resize(bytes);
        size_t got = 0;
        read.Add(Measure([&] { got = PlainRead(path, buffer); }));
        if (!saved || !reloaded || got != bytes) {
            state.SkipWithError("the chain did not save and load back");
            break;
        }
        state.SetIterationTime((saving.milliseconds + loading.milliseconds) / 1000.0);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetComplexityN(state.range(0));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["save_first_ms"] = save.first.milliseconds;
    state.counters["save_ms"] = save.SteadyMilliseconds();
    state.counters["save_records_ms"] = records.SteadyMilliseconds();
    state.counters["load_first_ms"] = load.first.milliseconds;
    state.counters["load_ms"] = load.SteadyMilliseconds();
    state.counters["read_ms"] = read.SteadyMilliseconds();
    state.counters["save_faults_first"] = static_cast<double>(save.first.faults);
    state.counters["save_faults"] = save.SteadyFaults();
    state.counters["load_faults_first"] = static_cast<double>(load.first.faults);
    state.counters["load_faults"] = load.SteadyFaults();
    // Throughput against read() of the same bytes: the goal is at least 0.1.
    state.counters["save_vs_read"] = read.SteadyMilliseconds() / save.SteadyMilliseconds();
    state.counters["load_vs_read"] = read.SteadyMilliseconds() / load.SteadyMilliseconds();
}

}  // namespace

BENCHMARK(BM_RecomputeChain)
    ->RangeMultiplier(10)
    ->Range(10000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SaveAndReloadChain)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
