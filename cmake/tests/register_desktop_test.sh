#!/usr/bin/env bash
# Checks the desktop registration: the user-level script and `cmake --install`
# write an entry per program whose Exec line starts that program with the
# file (its path quoted only where the entry format asks), and the MIME types of its
# documents, which update-mime-database compiles (globs and magic).
# Usage: register_desktop_test.sh <suite> <build folder>
set -euo pipefail
suite=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A folder name with a blank, a quote, a dollar and a percent sign.
programs="$work/my \"suite\" \$HOME 100%"
"$suite/scripts/register-desktop.sh" --program-dir "$programs" --data-dir "$work/user" >/dev/null 2>&1
for program in Draftor Layplan Plotdesk; do
  entry="$work/user/applications/vzsuite-${program,,}.desktop"
  [ -f "$entry" ] || fail "no entry for $program"
  expected="Exec=\"$work/my \\\\\"suite\\\\\" \\\\\$HOME 100%%/$program\" %f"
  grep -qxF "$expected" "$entry" || fail "$program's Exec line: $(grep ^Exec= "$entry") (expected $expected)"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "$entry"; fi
done
grep -q 'MimeType=application/x-layplan-marker;application/x-layplan-document;' \
  "$work/user/applications/vzsuite-layplan.desktop" || fail "Layplan's types"

if command -v update-mime-database >/dev/null; then
  mime="$work/user/mime"
  for glob in "application/x-draftor-pattern:\*.kpd" "application/x-layplan-marker:\*.kmd" \
              "application/x-layplan-document:\*.mak" "application/x-plotdesk-document:\*.pri"; do
    grep -q "^50:$glob" "$mime/globs2" || fail "no glob $glob"
  done
  # Magic: the pattern's layer after its length word, the marker's magic
  # with its length word 3, the older marker's.
  grep -aq 'x-draftor-pattern\]' "$mime/magic" || fail "no magic for patterns"
  LC_ALL=C grep -aqP '>4=\x00\x07DRAFTOR' "$mime/magic" || fail "pattern magic"
  LC_ALL=C grep -aqP '>0=\x00\x07\x03\x00\x00\x00Kmd' "$mime/magic" || fail "marker magic"
  LC_ALL=C grep -aqP '>0=\x00\x04MARK' "$mime/magic" || fail "older marker magic"
fi

# The install: the entries start the installed programs, their plain paths
# unquoted.
cmake --install "$build" --prefix "$work/prefix" --component desktop >/dev/null 2>&1 ||
  fail "cmake --install --component desktop"
grep -qxF "Exec=$work/prefix/bin/Draftor %f" "$work/prefix/share/applications/vzsuite-draftor.desktop" ||
  fail "installed Exec line: $(grep ^Exec= "$work/prefix/share/applications/vzsuite-draftor.desktop")"
[ -f "$work/prefix/share/mime/packages/vzsuite-plotdesk.xml" ] || fail "installed MIME types"
echo "desktop registration ok"
