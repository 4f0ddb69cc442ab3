#!/usr/bin/env bash
# Installs what is missing, then builds everything in one clang configuration
# with AddressSanitizer and UndefinedBehaviorSanitizer (and libFuzzer coverage)
# with warnings as errors, and runs every test, the house checks and a short
# run of each fuzz target, then the tests that start threads under
# ThreadSanitizer. Benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_SANITIZE=ON -DVZ_BUILD_FUZZERS=ON -DVZ_WERROR=ON > /dev/null
cmake --build build/ci
# No test may hang the run: five minutes each at the most.
ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300

# The tests that start threads of ours, once more under ThreadSanitizer, which
# cannot share a build with AddressSanitizer: only their programs are built.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_TSAN=ON -DVZ_BUILD_BENCHMARKS=OFF -DVZ_WERROR=ON > /dev/null
cmake --build build/tsan --target vz_threads
ctest --test-dir build/tsan -L threads --output-on-failure -j "$jobs" --timeout 300
