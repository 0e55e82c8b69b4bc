#!/bin/bash
# The picture compiler: the records it writes for plain commands, and a
# clear message with the line number, exit status 1 and no picture file for
# each kind of bad source.
#   pictc_test.sh PICTC
set -u
pictc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Records written: colour 4, move to (10, 20), line to (13, 20), where y is
# turned into the file's upward y (349 - 20 = 329 = 0x0149).
printf 'colour 4\nmove 10 20\nline 13 20\n' > "$work/good.pic"
if "$pictc" "$work/good.pic" "$work/good.plt"; then
  got=$(od -An -tx1 -v "$work/good.plt" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
  want="05 04 03 0a 00 49 01 04 0d 00 49 01"
  if [ "$got" != "$want" ]; then
    echo "good.pic: wrote '$got', expected '$want'"
    failures=$((failures + 1))
  fi
else
  echo "good.pic: refused"
  failures=$((failures + 1))
fi

# Small lettering is also spelt, after its strokes: column 2 (1), row 1 (6),
# then a character a record (7); marked drawn, or larger than a cell, it is
# not.
spelt_tail() {
  printf '%b' "$1" > "$work/spelt.pic"
  "$pictc" "$work/spelt.pic" "$work/spelt.plt" &&
    od -An -tx1 -v "$work/spelt.plt" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//' | awk '{print $(NF-7), $(NF-6), $(NF-5), $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF}'
}
for case in 'text 20 20 1 "ab"\n|01 02 06 01 07 61 07 62' 'ctext 23 20 1 "ab"\n|01 02 06 01 07 61 07 62' \
            'text 20 20 1 "ab" drawn\n|' 'text 20 20 3 "ab"\n|' 'text 20 20 1 "ab" bold drawn\n|'; do
  source=${case%%|*} want=${case#*|}
  got=$(spelt_tail "$source")
  if [ -n "$want" ] && [ "$got" != "$want" ]; then
    echo "$source: ends in '$got', expected '$want'"
    failures=$((failures + 1))
  elif [ -z "$want" ] && od -An -tx1 -v "$work/spelt.plt" | grep -q ' 07 '; then
    echo "$source: spelt, but it must not be"
    failures=$((failures + 1))
  fi
done

# Bad sources: the text of each, the line the message must name and a word
# of the message.
check_bad() {
  local name=$1 text=$2 line=$3 word=$4
  printf '%b' "$text" > "$work/$name.pic"
  rm -f "$work/$name.plt"
  local message status
  message=$("$pictc" "$work/$name.pic" "$work/$name.plt" 2>&1)
  status=$?
  if [ $status -ne 1 ]; then
    echo "$name: exit status $status, expected 1"
    failures=$((failures + 1))
  elif [[ "$message" != *"$name.pic:$line:"*"$word"* ]]; then
    echo "$name: message '$message' does not name line $line and '$word'"
    failures=$((failures + 1))
  fi
  if [ -e "$work/$name.plt" ]; then
    echo "$name: a picture file was written"
    failures=$((failures + 1))
  fi
}
check_bad outside 'colour 15\nmove 10 20\nline 10 98\n' 3 "outside the help area"
check_bad left_of_area 'move 7 20\n' 1 "outside the help area"
check_bad origin_pushes_out 'origin 600 0\nrect 0 20 40 30\n' 2 "outside the help area"
check_bad unknown_command 'colour 3\nfrobnicate 1 2\n' 2 "unknown command"
check_bad colour_range '# comment\ncolour 16\n' 2 "colour"
check_bad no_glyph 'text 20 20 1 "caf\xc3\xa9"\n' 1 "no character"
check_bad open_quote 'text 20 20 1 "abc\n' 1 "closing quote"
check_bad unknown_name 'move wide 20\n' 1 "unknown name"
check_bad odd_pairs 'poly 20 20 30\n' 1 "pairs"
check_bad line_first 'line 20 20\n' 1 "current point"
check_bad empty '# nothing\n\n' 0 "draws nothing"
check_bad no_free_cells 'text 20 20 1 "ab"\ntext 20 20 1 "ab"\ntext 20 20 1 "ab"\n' 3 "no free cells"

if "$pictc" "$work/no such.pic" "$work/x.plt" 2>/dev/null; then
  echo "a missing source was accepted"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "pictc: all checks passed"
exit $((failures > 0))
