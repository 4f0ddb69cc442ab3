#!/usr/bin/env bash
# Registers Draftor, Layplan and Plotdesk with the desktop: their desktop
# entries and the MIME types of their documents, so that a double click on a
# document opens it in its program (in the copy already running, if any).
#   scripts/register-desktop.sh [--program-dir DIR] [--data-dir DIR] [--no-update]
# --program-dir: the folder the programs lie in (default: build/release/bin,
#   which ./run.sh builds); the entries start the programs there.
# --data-dir: where the entries and types go (default: the user's own,
#   ${XDG_DATA_HOME:-~/.local/share}, under applications/ and mime/packages/).
# --no-update: leave the desktop's MIME and entry caches alone (for a staged
#   install); otherwise update-mime-database and update-desktop-database run
#   when installed.
set -euo pipefail
suite="$(cd "$(dirname "$0")/.." && pwd)"
programs="$suite/build/release/bin"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
update=1
while [ $# -gt 0 ]; do
  case "$1" in
    --program-dir) programs="$2"; shift 2 ;;
    --data-dir) data="$2"; shift 2 ;;
    --no-update) update=0; shift ;;
    *) echo "usage: $0 [--program-dir DIR] [--data-dir DIR] [--no-update]" >&2; exit 2 ;;
  esac
done
programs="$(realpath -m "$programs")"

# A path as one argument of an Exec line: as it is where the entry format
# reserves none of its characters (simple launchers split the line at blanks
# and take no quotes), otherwise quoted, with the characters the quoting
# reserves escaped, then escaped again as a desktop-entry string; '%' stands
# doubled either way.
exec_argument() {
  local text="$1"
  case "$text" in
    *[[:space:]\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`]*) ;;
    *) printf '%s' "${text//%/%%}"; return ;;
  esac
  text="${text//\\/\\\\}"
  text="${text//\"/\\\"}"
  text="${text//\`/\\\`}"
  text="${text//\$/\\\$}"
  text="${text//\\/\\\\}"
  text="${text//%/%%}"
  printf '"%s"' "$text"
}

case "$programs" in
  *[[:cntrl:]]*) echo "the program folder's name holds a control character: $programs" >&2; exit 1 ;;
esac

mkdir -p "$data/applications" "$data/mime/packages"
for program in Draftor Layplan Plotdesk; do
  name="vzsuite-${program,,}"
  templates="$suite/apps/${program,,}/desktop"
  [ -x "$programs/$program" ] || echo "note: $programs/$program is not built yet" >&2
  entry="$(<"$templates/$name.desktop")"
  printf '%s\n' "${entry//@EXEC@/"$(exec_argument "$programs/$program")"}" >"$data/applications/$name.desktop"
  cp "$templates/$name.xml" "$data/mime/packages/$name.xml"
done

if [ "$update" = 1 ]; then
  if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime"; fi
  if command -v update-desktop-database >/dev/null; then update-desktop-database "$data/applications"; fi
fi
echo "registered Draftor, Layplan and Plotdesk from $programs in $data"
