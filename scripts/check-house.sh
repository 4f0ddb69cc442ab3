#!/usr/bin/env bash
# House check of the include layering, run by ctest (label "house"):
# - Qt Widgets headers only in widgets/ folders, in the programs (apps/) and in
#   tests and test helpers (tests/, testing/), which drive real dialogs;
# - no Qt GUI header at all in model code, which must stay free of the screen;
# - the plotting server in layers: settings/ (plotter profiles) under output/
#   (geometry, pages, HP-GL writers) under devices/ (dialogs' logic, ports,
#   printers) under server/; a layer includes nothing of a layer above it.
# Usage: check-house.sh <source root>
set -uo pipefail
root=${1:-.}
cd "$root" || exit 2

qt=$(dirname "$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n 1)")
if [ ! -d "$qt/QtWidgets" ] || [ ! -d "$qt/QtGui" ]; then
  echo "Qt 6 headers not found"; exit 2
fi
# Class headers (QDialog) and module forms (QtWidgets/QDialog, <QtWidgets>).
pattern() {
  local module=$1
  local names
  names=$(ls "$qt/$module" | grep -E '^Q[A-Za-z0-9]+$' | paste -sd'|')
  echo "#include[[:space:]]*[<\"](($module/)?($names)|$module|$module/[^>\"]*)[>\"]"
}
widgets=$(pattern QtWidgets)
gui=$(pattern QtGui)

sources() {
  git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' 2>/dev/null || find . -name '*.h' -o -name '*.cpp'
}

status=0
bad=$(sources | grep -v -E '(^|/)(widgets|tests|testing)/|^apps/' | xargs -r grep -n -E "$widgets" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "Qt Widgets included outside a widgets/ folder, a program or a test:"
  echo "$bad"
  status=1
fi

# Model code: the object model of the core and the pattern and rule libraries
# outside their tests and widgets.
model_bad=$(sources | grep -E '^(core/model|pattern|rules)/' \
  | grep -v -E '/(tests|testing|benchmarks|fuzz|widgets)/' \
  | xargs -r grep -n -E "$gui" 2>/dev/null)
if [ -n "$model_bad" ]; then
  echo "Qt GUI included in model code:"
  echo "$model_bad"
  status=1
fi
# Plotting server layers, lowest first.
layers=(settings output devices server)
for ((i = 0; i < ${#layers[@]} - 1; ++i)); do
  above=$(IFS='|'; echo "${layers[*]:i+1}")
  layer_bad=$(sources | grep -E "^plotserver/${layers[i]}/" \
    | xargs -r grep -n -E "#include[[:space:]]*[<\"]plotserver/($above)/" 2>/dev/null)
  if [ -n "$layer_bad" ]; then
    echo "plotserver/${layers[i]} includes a layer above it:"
    echo "$layer_bad"
    status=1
  fi
done
[ $status -eq 0 ] && echo "house check passed"
exit $status
