#!/usr/bin/env bash
# Builds the editor and runs it on a copy of the sample drawing, kept in
# ${XDG_DATA_HOME:-~/.local/share}/dimedit/drawing (outside the checkout, which
# so stays clean). The copy is made when it is missing; files the editor wrote
# there (dimout.dat, settings files) are kept from run to run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
drawing=${DIMEDIT_DRAWING_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/dimedit/drawing}
echo "dimedit: the sample drawing is in $drawing"
bash "$top/scripts/build.sh"
mkdir -p "$drawing"
for file in "$top"/examples/drawing/*; do
  [ -e "$drawing/$(basename "$file")" ] || cp "$file" "$drawing/"
done
cd "$drawing"
exec "${BUILD_DIR:-$top/build}/dimedit" "$@"
