#!/usr/bin/env bash
# Configures the suite as part of a tiny outer project (add_subdirectory) and
# checks that the configure wrote nothing outside the outer build folder and
# that the include links lie inside it. Usage: outer_project_test.sh <suite>
set -euo pipefail
suite=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/outer"
cat > "$work/outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES C CXX)
add_subdirectory("$suite" vzsuite)
CMAKE
before=$(find "$work" | sort)
cmake -S "$work/outer" -B "$work/outer/build" -G Ninja -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCHMARKS=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: the outer configure failed"; exit 1; }
# Everything new lies in the build folder (and the log beside it).
stray=$(comm -13 <(echo "$before") <(find "$work" | sort) |
        grep -v -e "^$work/outer/build\(/\|$\)" -e "^$work/configure.log$" || true)
if [ -n "$stray" ]; then
  echo "FAIL: the configure wrote outside its build folder:"; echo "$stray"; exit 1
fi
link="$work/outer/build/vzsuite/include/vzcore/core"
if [ "$(readlink "$link")" != "$suite/core" ]; then
  echo "FAIL: $link does not lead to $suite/core"; exit 1
fi
# No link named after the suite's path appeared at the filesystem root.
top=$(echo "$suite" | cut -d/ -f2)
if [ -L "/$top" ]; then
  echo "FAIL: a link /$top was made"; exit 1
fi
echo "the outer configure stayed inside $work/outer/build"
