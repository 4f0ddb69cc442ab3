#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts one of its programs:
#   ./run.sh [program] [arguments...]
# The program is named in any letter case (Draftor, Layplan, Traceboard,
# Plotdesk, Layport; Draftor when none is named). The arguments go to the
# program as given, so relative file names mean the caller's folder. The five
# programs lie in one program folder, build/release/bin.
set -euo pipefail
suite="$(cd "$(dirname "$0")" && pwd)"
build="$suite/build/release"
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

# The package check runs again only when the install script or the installed
# packages changed since it last passed.
mkdir -p "$build"
checked="$build/.run-packages-checked"
if [ ! -e "$checked" ] || [ "$suite/scripts/install-deps.sh" -nt "$checked" ] ||
   [ /var/lib/dpkg/status -nt "$checked" ]; then
  "$suite/scripts/install-deps.sh"
  touch "$checked"
fi

# Configured once with these options; afterwards the build itself configures
# again when a CMake input changed.
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
         -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF -DVZ_BUILD_FUZZERS=OFF
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
configured="$build/.run-configured"
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$configured" 2>/dev/null)" != "${options[*]}" ]; then
  rm -f "$configured"
  cmake -S "$suite" -B "$build" "${options[@]}" > /dev/null
  printf '%s' "${options[*]}" > "$configured"
fi
cmake --build "$build"

exe="$build/bin/$program"
if [ ! -x "$exe" ]; then
  echo "$program is not built yet." >&2
  exit 1
fi
exec "$exe" "$@"
