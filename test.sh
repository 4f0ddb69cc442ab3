#!/usr/bin/env bash
# Installs what is missing, then builds everything in one clang configuration
# with AddressSanitizer and UndefinedBehaviorSanitizer (and libFuzzer coverage)
# with warnings as errors, and runs every test, the house checks and a short
# run of each fuzz target, then the tests that start threads under
# ThreadSanitizer. Benchmarks are built (in the first build only), not run.
# Both builds keep line tables instead of full debug information: sanitizer
# reports still name file and line, at a fraction of the compile and link.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
debug_flags=(-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)
# Libraries and program cores compile in batches (VZ_UNITY_BUILD): the headers'
# inline code is instrumented once a batch instead of once a source.
build_flags=("${debug_flags[@]}" -DVZ_UNITY_BUILD=ON)

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug "${build_flags[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_SANITIZE=ON -DVZ_BUILD_FUZZERS=ON -DVZ_BUILD_BENCHMARKS=ON -DVZ_WERROR=ON > /dev/null
cmake --build build/ci
# No test may hang the run: five minutes each at the most.
ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300

# The tests that start threads of ours, once more under ThreadSanitizer, which
# cannot share a build with AddressSanitizer: only their programs are built,
# from the test files that hold those cases.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug "${build_flags[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_TSAN=ON -DVZ_BUILD_BENCHMARKS=OFF -DVZ_WERROR=ON > /dev/null
cmake --build build/tsan --target vz_threads
ctest --test-dir build/tsan -L threads --output-on-failure -j "$jobs" --timeout 300
