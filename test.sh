#!/usr/bin/env bash
# Installs what is missing, builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVZ_SANITIZE=ON > /dev/null
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$(nproc)"
