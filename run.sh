#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one of its programs:
#   ./run.sh [program] [arguments...]
# The program is named in any letter case (Draftor, Layplan, Traceboard,
# Plotdesk, Layport; Draftor when none is named). The arguments go to the
# program as given, so relative file names mean the caller's folder.
set -euo pipefail
suite="$(cd "$(dirname "$0")" && pwd)"
programs=(Draftor Layplan Traceboard Plotdesk Layport)

program=Draftor
if [ $# -gt 0 ]; then
  for p in "${programs[@]}"; do
    if [ "${1,,}" = "${p,,}" ]; then
      program=$p
      shift
      break
    fi
  done
fi

"$suite/scripts/install-deps.sh"
cmake -S "$suite" -B "$suite/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF -DVZ_BUILD_FUZZERS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$suite/build/release"

exe="$suite/build/release/apps/$program/$program"
if [ ! -x "$exe" ]; then
  echo "$program is not built yet." >&2
  exit 1
fi
exec "$exe" "$@"
