#!/usr/bin/env bash
# Checks that an install stands on its own. The build is installed into a
# temporary prefix, which is then moved; every installed ELF file may name
# no folder but its own in its dynamic section and must find every library
# it needs. Each installed program is started headless to its first window
# (VZ_EXIT_AFTER_FIRST_PAINT) with a fresh home, and LayplanExcel writes a
# workbook; the loader's log must name nothing of the build or the sources.
# With a fresh registry the programs register the modules beside them; with
# one that names the build's modules (the build's Draftor started first, as
# on a machine with a build and an install) they still load their own.
# Usage: install_test.sh <suite> <build folder> <build's program folder>
#                        <sample export program>
set -euo pipefail
suite=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
# The folders as named too, where a link leads to them.
suite_named=$(cd "$1" && pwd)
build_named=$(cd "$2" && pwd)
build_programs=$(cd "$3" && pwd -P)
sample_export=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/vzinstall.XXXXXX")
work=$(cd "$work" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
case "$work/" in "$suite/"* | "$build/"*) fail "the temporary folder $work lies in the suite or the build" ;; esac

# Whether the text names the build or the source folder.
names_build() { grep -F -e "$build/" -e "$suite/" -e "$build_named/" -e "$suite_named/" -- "$1"; }

cmake --install "$build" --prefix "$work/staged" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
mv "$work/staged" "$work/moved"
bin="$work/moved/bin"

# The modules the programs load by name at run time, which no link names.
for module in libvzplot.so libvzdxf.so libvzxlsx.so libvzsound.so; do
  [ -f "$bin/$module" ] || fail "$module is not installed"
done

# Every installed ELF file: a run path only relative to itself, every
# library it needs found, none of them in the build.
elf_count=0
while IFS= read -r -d '' file; do
  readelf -h "$file" > /dev/null 2>&1 || continue
  elf_count=$((elf_count + 1))
  readelf -d "$file" > "$work/dynamic"
  if names_build "$work/dynamic"; then fail "$file names the build"; fi
  while IFS= read -r path; do
    for entry in ${path//:/ }; do
      case "$entry" in '$ORIGIN' | '$ORIGIN/'*) ;; *) fail "$file has the run path $entry" ;; esac
    done
  done < <(sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]$/\2/p' "$work/dynamic")
  env -u LD_LIBRARY_PATH ldd "$file" > "$work/ldd" 2>&1 || true
  if grep -F "not found" "$work/ldd"; then fail "$file misses a library"; fi
  if names_build "$work/ldd"; then fail "$file resolves a library in the build"; fi
done < <(find "$work/moved" -type f -print0)
[ "$elf_count" -gt 0 ] || fail "no ELF file installed"

runtime="$work/runtime"
mkdir -m 700 "$runtime"
# Runs a program (the rest of the arguments) with the home given, the loader
# logging into $work/ld-<log>; fails when it does not end with status 0.
run() {
  local home=$1 log=$2
  shift 2
  mkdir -p "$home"
  rm -f "$work/ld-$log".*
  local status=0
  timeout 120 env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 VZ_EXIT_AFTER_FIRST_PAINT=1 \
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld-$log" "$@" > "$work/out-$log" 2>&1 || status=$?
  [ "$status" = 0 ] || { cat "$work/out-$log" >&2; fail "$log ended with status $status"; }
  cat "$work/ld-$log".* > "$work/ld-$log"
}
# Runs an installed program as run does; fails when its loader's log names
# the build.
run_installed() {
  run "$@"
  if names_build "$work/ld-$2" > "$work/hits"; then
    head -n 5 "$work/hits" >&2
    fail "$2 loaded from the build"
  fi
}
# Whether the program's log shows the module loaded from the installed folder.
loaded() { grep -qF "calling init: $bin/$2" "$work/ld-$1"; }
# Whether the component registry of the home names the file.
registered() { grep -qsF "$2" "$1/.config/vzsuite/ComponentClasses.ini"; }

# A fresh home: the installed programs register the modules beside them.
fresh="$work/fresh-home"
for program in Layplan Draftor Traceboard Plotdesk Layport; do
  run_installed "$fresh" "$program" "$bin/$program"
done
for module in libvzplot.so libvzdxf.so; do
  registered "$fresh" "$bin/$module" || fail "the installed programs did not register $module"
done
# Layplan registers both (loading each) and creates its plot queue at start.
for module in libvzplot.so libvzdxf.so; do
  loaded Layplan "$module" || fail "Layplan did not load the installed $module"
done

# LayplanExcel on a sample export: its window, and the workbook it writes.
mkdir "$work/export"
ASAN_OPTIONS=detect_leaks=0 "$sample_export" "$work/export" || fail "the sample export"
run_installed "$fresh" LayplanExcel "$bin/LayplanExcel" "$work/export"
run_installed "$fresh" LayplanExcel-output "$bin/LayplanExcel" "$work/export" --output "$work/export/marker.xlsx"
[ -s "$work/export/marker.xlsx" ] || fail "LayplanExcel --output wrote no workbook"
loaded LayplanExcel-output libvzxlsx.so || fail "LayplanExcel did not load the installed workbook writer"

# A home whose registry names the build's modules: the installed programs
# that create the plot queue at start leave the registry and load their own
# server.
shared="$work/shared-home"
run "$shared" build-Draftor "$build_programs/Draftor"
for module in libvzplot.so libvzdxf.so; do
  registered "$shared" "$build_programs/$module" || fail "the build's Draftor did not register $module"
done
for program in Layplan Plotdesk; do
  run_installed "$shared" "installed-$program" "$bin/$program"
  loaded "installed-$program" libvzplot.so || fail "$program did not load the installed plotting server"
done
echo "the install stands on its own ($elf_count ELF files)"
