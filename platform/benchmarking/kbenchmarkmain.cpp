// The benchmark programs' main: the programs' heap policy, then the
// benchmarks the command line selects.
#include <benchmark/benchmark.h>

#include "platform/system/kheappolicy.h"

int main(int argc, char** argv) {
    const bool kept = KHeapPolicy::KeepFreedMemory();
    benchmark::AddCustomContext("heap", kept ? "keeps freed memory" : "allocator's own policy");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
