#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts its main program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_BUILD_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build/release
programs=(Draftor Layplan Traceboard Plotdesk Layport)
for p in "${programs[@]}"; do
  exe=$(find build/release/apps -maxdepth 2 -type f -name "$p" 2>/dev/null | head -n 1 || true)
  if [ -n "$exe" ]; then
    exec "$exe" "$@"
  fi
done
echo "Built the libraries. No program of the suite exists yet: ${programs[*]} are still to come."
