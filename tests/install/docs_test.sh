#!/usr/bin/env bash
# The documents installed with the program: each manual page renders without
# a warning, and the desktop entry is valid. A check whose tool is missing is
# skipped with a message; the test is skipped (77) when every one is.
#   docs_test.sh SOURCE_DIR
set -u
source=$1
failures=0
checked=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if command -v groff > /dev/null; then
  for page in "$source"/docs/dimedit.1 "$source"/docs/dimtool.1; do
    warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    lines=$(groff -man -Tutf8 "$page" 2> /dev/null | wc -l)
    [ "$lines" -gt 50 ] || fail "$(basename "$page") renders to only $lines lines"
  done
  checked=$((checked + 1))
else
  echo "skipped: groff is not installed, the manual pages are not checked"
fi
if command -v man > /dev/null; then
  for page in "$source"/docs/dimedit.1 "$source"/docs/dimtool.1; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man -l $(basename "$page"): $warnings"
  done
  checked=$((checked + 1))
else
  echo "skipped: man is not installed (Debian package man-db)"
fi
if command -v desktop-file-validate > /dev/null; then
  messages=$(desktop-file-validate "$source/assets/dimedit.desktop" 2>&1) ||
    fail "dimedit.desktop: $messages"
  [ -z "$messages" ] || fail "dimedit.desktop: $messages"
  checked=$((checked + 1))
else
  echo "skipped: desktop-file-validate is not installed (Debian package desktop-file-utils)"
fi

[ $checked -eq 0 ] && exit 77
[ $failures -eq 0 ] && echo "documents: all checks passed"
exit $((failures > 0))
