#!/bin/bash
# dimtool picture: draws a picture file into a PNG of the whole screen; bad
# usage exits 2 with the usage, a file that cannot be opened exits 1 with a
# message naming it, and neither writes a PNG.
#   picture_command_test.sh DIMTOOL PICTURE_DIR
set -u
dimtool=$1
pictures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}

# A PNG of 640 x 350: the width and height stand in its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

for picture in "$pictures"/*.plt; do
  out="$work/$(basename "$picture" .plt).png"
  if ! "$dimtool" picture "$picture" "$out"; then
    fail "$picture: refused"
  elif [ "$(png_size "$out")" != "640x350" ]; then
    fail "$picture: PNG of $(png_size "$out")"
  fi
done

"$dimtool" picture "$work/missing.plt" "$work/missing.png" 2> "$work/err"
status=$?
[ $status -eq 1 ] || fail "missing picture: exit status $status, expected 1"
grep -q "missing.plt" "$work/err" || fail "missing picture: message '$(cat "$work/err")'"
[ -e "$work/missing.png" ] && fail "missing picture: a PNG was written"

for args in "" "only-one.plt" "a.plt b.png c"; do
  # shellcheck disable=SC2086
  "$dimtool" picture $args 2> "$work/err"
  status=$?
  [ $status -eq 2 ] || fail "usage '$args': exit status $status, expected 2"
  grep -q "usage" "$work/err" || fail "usage '$args': no usage on standard error"
done

printf '\x03\x0a\x00\x00\x00\x04\x0d\x00\x00\x00' > "$work/tiny.plt"
"$dimtool" picture "$work/tiny.plt" "$work/no-such-dir/out.png" 2> "$work/err"
status=$?
[ $status -eq 1 ] || fail "unwritable PNG: exit status $status, expected 1"

# A FIFO that nobody reads as the PNG: refused at once, not waited on.
mkfifo "$work/fifo.png"
timeout 5 "$dimtool" picture "$work/tiny.plt" "$work/fifo.png" 2> "$work/err"
status=$?
[ $status -eq 1 ] || fail "FIFO as PNG: exit status $status, expected 1"
grep -q "fifo.png" "$work/err" || fail "FIFO as PNG: message '$(cat "$work/err")'"

[ $failures -eq 0 ] && echo "dimtool picture: all checks passed"
exit $((failures > 0))
