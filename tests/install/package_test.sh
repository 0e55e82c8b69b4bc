#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes dimedit_VERSION_ARCH.deb holding the
# installed layout under /usr, with its Depends worked out from the programs'
# libraries. Skipped (77) where dpkg-deb or dpkg-shlibdeps is missing.
#   package_test.sh BUILD_DIR
set -u
build=$1
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v $tool > /dev/null; then
    echo "skipped: $tool is not installed (Debian package dpkg-dev)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! (cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/dimedit_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
  echo "FAIL: no single dimedit_*.deb in $(ls "$work")"
  exit 1
}
deb=${debs[0]}
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for file in ./usr/bin/dimedit ./usr/bin/dimtool ./usr/share/dimedit/pictures/rzlogo.plt \
  ./usr/share/man/man1/dimedit.1 ./usr/share/man/man1/dimtool.1 \
  ./usr/share/applications/dimedit.desktop ./usr/share/icons/hicolor/48x48/apps/dimedit.png; do
  grep -qx -- "$file" "$work/contents" || fail "$file is not in the package"
done
outside=$(grep -v -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' "$work/contents")
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libpng16-16 libstdc++6; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: '$depends'"
done
[ "$(dpkg-deb -f "$deb" Package)" = dimedit ] || fail "package name '$(dpkg-deb -f "$deb" Package)'"

[ $failures -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
