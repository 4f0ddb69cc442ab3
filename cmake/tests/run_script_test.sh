#!/usr/bin/env bash
# Checks run.sh against a stand-in suite: a copy of the script beside a tiny
# CMake project whose only program, Draftor, prints the folder it runs in and
# its arguments; the stand-ins of the package check and the configure log
# each run. Usage: run_script_test.sh <suite>
set -euo pipefail
suite=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/suite/scripts" "$work/caller"
cp "$suite/run.sh" "$work/suite/"
printf '#!/bin/sh\necho packages >> "%s"\n' "$work/log" > "$work/suite/scripts/install-deps.sh"
chmod +x "$work/suite/scripts/install-deps.sh"
cat > "$work/suite/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(standin NONE)
file(APPEND ${CMAKE_CURRENT_LIST_DIR}/../log "configure\n")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(WRITE ${CMAKE_BINARY_DIR}/bin/Draftor
     "#!/bin/sh\necho \"in $(pwd)\"\nfor a in \"$@\"; do cat \"$a\"; done\n")
file(CHMOD ${CMAKE_BINARY_DIR}/bin/Draftor PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# The suite's options default to building tests and benchmarks: run.sh must
# turn each off itself.
foreach(option VZ_BUILD_TESTS VZ_BUILD_BENCHMARKS VZ_BUILD_FUZZERS)
  if(NOT DEFINED ${option} OR ${option})
    message(FATAL_ERROR "run.sh builds with ${option}")
  endif()
endforeach()
CMAKE
echo "shirt" > "$work/caller/shirt.kpd"
fail() { echo "FAIL: $*"; exit 1; }
cd "$work/caller"

for name in "" draftor DRAFTOR Draftor; do
  out=$(../suite/run.sh $name shirt.kpd 2>&1) || fail "run.sh $name shirt.kpd failed: $out"
  [ "$(echo "$out" | tail -n 2)" = "$(printf 'in %s\nshirt' "$work/caller")" ] ||
    fail "run.sh $name: the program did not run in the caller's folder with its file: $out"
done
for name in layplan Traceboard PLOTDESK layport; do
  if err=$(../suite/run.sh $name 2>&1 >/dev/null); then
    fail "run.sh $name succeeded without the program"
  fi
  echo "$err" | grep -qi "is not built yet" || fail "run.sh $name did not say so: $err"
done
# Once built, neither the package check nor the configure runs again until
# what each depends on changed.
count() { grep -c "^$1\$" "$work/log" || true; }
[ "$(count packages)" = 1 ] || fail "the package check ran $(count packages) times in 8 runs"
[ "$(count configure)" = 1 ] || fail "the configure ran $(count configure) times in 8 runs"
touch -d '1 minute ago' "$work/suite/build/release/.run-packages-checked"
../suite/run.sh > /dev/null 2>&1 || fail "run.sh after the install script changed"
[ "$(count packages)" = 2 ] || fail "a changed install script was not run"
echo "# changed" >> "$work/suite/CMakeLists.txt"
../suite/run.sh > /dev/null 2>&1 || fail "run.sh after a CMake input changed"
[ "$(count configure)" = 2 ] || fail "a changed CMake input was not configured"
[ "$(count packages)" = 2 ] || fail "the package check ran though nothing it reads changed"
echo "run.sh builds only the programs and starts the named one in the caller's folder"
