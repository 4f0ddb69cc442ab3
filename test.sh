#!/usr/bin/env bash
# Installs what is missing, builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then builds the record
# readers' fuzz targets with clang and runs each briefly over its seeds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVZ_SANITIZE=ON > /dev/null
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVZ_SANITIZE=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZ_BUILD_FUZZERS=ON -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build/fuzz --target vz_fuzzers
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$jobs"
