#!/usr/bin/env bash
# Runs a fuzz target once over a small input with a temporary folder of its
# own: the target must take away every file it wrote there.
# Usage: fuzz_leaves_no_file_test.sh <fuzz target>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' > "$work/input.dxf"
TMPDIR="$work/tmp" "$1" "$work/input.dxf"
left=$(ls -A "$work/tmp")
if [ -n "$left" ]; then
  echo "FAIL: $(basename "$1") left in its temporary folder: $left"
  exit 1
fi
echo "$(basename "$1") leaves no file behind"
