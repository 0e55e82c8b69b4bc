#!/usr/bin/env bash
# The README's screenshots are the editor's own output: scripts/screenshots.sh
# run with this build's editor rebuilds every docs/screens/*.png byte for
# byte, and every committed PNG has its script.
#   screenshots_test.sh DIMEDIT SOURCE_DIR
set -u
dimedit=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

DIMEDIT=$dimedit bash "$source/scripts/screenshots.sh" "$work" > /dev/null || exit 1
for png in "$source"/docs/screens/*.png; do
  name=$(basename "$png")
  [ -f "$source/docs/screens/${name%.png}.script" ] || fail "$name has no script"
done
for fresh in "$work"/*.png; do
  name=$(basename "$fresh")
  if [ ! -f "$source/docs/screens/$name" ]; then
    fail "$name is made but not committed"
  elif ! cmp -s "$fresh" "$source/docs/screens/$name"; then
    fail "$name differs from a fresh rebuild: run bash scripts/screenshots.sh"
  fi
done

[ $failures -eq 0 ] && echo "screenshots: all up to date"
exit $((failures > 0))
