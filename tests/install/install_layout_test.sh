#!/usr/bin/env bash
# The installed tree: `cmake --install` into a fresh prefix puts every file of
# the layout in place, and the installed editor and dimtool, started from
# another directory, find the help pictures (F1 on SYS UNITS draws one,
# dimtool picture draws one by its name), also after the whole tree has been
# moved elsewhere.
#   install_layout_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi
expected="bin/dimedit bin/dimtool share/dimedit/pictures/rzlogo.plt share/dimedit/pictures/units.plt
share/man/man1/dimedit.1 share/man/man1/dimtool.1 share/applications/dimedit.desktop
share/metainfo/dimedit.metainfo.xml share/doc/dimedit/copyright"
for size in 16 32 48 64 128 256; do
  expected="$expected share/icons/hicolor/${size}x${size}/apps/dimedit.png"
done
for file in $expected; do
  [ -f "$work/prefix/$file" ] || fail "$file is not installed"
done
# Each icon is a picture of its own size (the small ones drawn, the large
# ones cut from the logo).
if command -v file > /dev/null; then
  for size in 16 32 48 64 128 256; do
    icon=$work/prefix/share/icons/hicolor/${size}x${size}/apps/dimedit.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $size: $(file -b "$icon")"
  done
fi
for source in "$build"/pictures/*.plt; do
  cmp -s "$source" "$work/prefix/share/dimedit/pictures/$(basename "$source")" ||
    fail "$(basename "$source") is not installed as built"
done
# Nothing outside the prefix's own folders (no absolute install paths).
stray=$(cd "$work/prefix" && find . -mindepth 1 -maxdepth 1 ! -name bin ! -name share)
[ -z "$stray" ] || fail "unexpected top-level entries: $stray"

# The help picture of SYS UNITS, drawn by the installed editor run elsewhere:
# the help area (rows 1 to 6) then holds picture cells (¤).
picture_shown() {
  local prefix=$1 what=$2
  rm -rf "$work/drawing"
  mkdir "$work/drawing"
  printf 'key Right Right F1\ntext screen.txt\n' > "$work/drawing/f1.script"
  (cd "$work/drawing" && "$prefix/bin/dimedit" --headless --script f1.script) ||
    fail "$what: the installed editor failed"
  [ -f "$work/drawing/screen.txt" ] && sed -n 2,7p "$work/drawing/screen.txt" | grep -q '¤' ||
    fail "$what: F1 drew no help picture"
}
# dimtool picture, run elsewhere, finds a picture name as the editor does.
picture_drawn() {
  local prefix=$1 what=$2
  rm -f "$work/drawing/units.png"
  (cd "$work/drawing" && "$prefix/bin/dimtool" picture units.plt units.png) ||
    fail "$what: dimtool picture did not find units.plt"
  [ -s "$work/drawing/units.png" ] || fail "$what: dimtool picture wrote no PNG"
}
picture_shown "$work/prefix" "installed"
picture_drawn "$work/prefix" "installed"
mv "$work/prefix" "$work/moved"
picture_shown "$work/moved" "moved"
picture_drawn "$work/moved" "moved"

# One version for both programs, each naming itself.
editor_version=$("$work/moved/bin/dimedit" --version)
tool_version=$("$work/moved/bin/dimtool" --version)
[ "$tool_version" = "dimtool (dimedit) ${editor_version#dimedit }" ] ||
  fail "dimtool says '$tool_version', dimedit '$editor_version'"

[ $failures -eq 0 ] && echo "install layout: all checks passed"
exit $((failures > 0))
