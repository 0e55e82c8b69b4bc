#!/usr/bin/env bash
# Rebuilds the screenshots of the README: the headless editor plays each
# docs/screens/NAME.script on a fresh copy of the sample drawing, and the
# script's `shot NAME.png`, enlarged to 1280 x 960 as the window shows the
# screen (scripts/screenshot_scale.py), becomes docs/screens/NAME.png.
#   bash scripts/screenshots.sh [OUT_DIR]
# OUT_DIR (default docs/screens) receives the PNGs; DIMEDIT names the editor
# to use (default: the one that scripts/build.sh builds, built first).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/docs/screens}
if [ -z "${DIMEDIT:-}" ]; then
  bash "$top/scripts/build.sh" >/dev/null
  DIMEDIT=${BUILD_DIR:-$top/build}/dimedit
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$top"/docs/screens/*.script; do
  name=$(basename "$script" .script)
  rm -rf "$work/drawing"
  mkdir "$work/drawing"
  cp "$top"/examples/drawing/* "$work/drawing/"
  (cd "$work/drawing" && "$DIMEDIT" --headless --script "$script")
  if [ ! -f "$work/drawing/$name.png" ]; then
    echo "screenshots: $script wrote no $name.png" >&2
    exit 1
  fi
  python3 "$top/scripts/screenshot_scale.py" "$work/drawing/$name.png" "$out/$name.png" 1280 960
  echo "$out/$name.png"
done
