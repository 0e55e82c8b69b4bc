#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes dimedit_VERSION-RELEASE_ARCH.deb
# holding the installed layout under /usr, with its Depends worked out from
# the programs' libraries, the copyright, the Debian changelog and the
# manual pages compressed, and the AppStream entry; lintian finds no error
# nor warning in it and appstreamcli validates the entry. Skipped (77) where
# dpkg-deb or dpkg-shlibdeps is missing; where lintian or appstreamcli is
# missing (scripts/deps.sh installs them) the other checks are made, then the
# test is skipped, saying which check was left out.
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
skipped=()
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
  ./usr/share/man/man1/dimedit.1.gz ./usr/share/man/man1/dimtool.1.gz \
  ./usr/share/applications/dimedit.desktop ./usr/share/icons/hicolor/16x16/apps/dimedit.png \
  ./usr/share/icons/hicolor/48x48/apps/dimedit.png ./usr/share/doc/dimedit/copyright \
  ./usr/share/doc/dimedit/changelog.Debian.gz ./usr/share/metainfo/dimedit.metainfo.xml; do
  grep -qx -- "$file" "$work/contents" || fail "$file is not in the package"
done
outside=$(grep -v -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' "$work/contents")
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"
uncompressed=$(grep -E '^\./usr/share/man/.*\.[0-9]$' "$work/contents")
[ -z "$uncompressed" ] || fail "manual pages not compressed: $uncompressed"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libpng16-16 libstdc++6; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: '$depends'"
done
[ "$(dpkg-deb -f "$deb" Package)" = dimedit ] || fail "package name '$(dpkg-deb -f "$deb" Package)'"

# One version everywhere: the project's (what the packaged programs print)
# with a Debian revision, the newest entry of the Debian changelog, the
# newest release of the AppStream entry.
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
version=$(dpkg-deb -f "$deb" Version)
upstream=$("$root/bin/dimedit" --version | sed -n 's/^dimedit //p')
[ -n "$upstream" ] && [ "$version" = "$upstream-1" ] ||
  fail "package version '$version', dimedit says '$upstream'"
[ "$("$root/bin/dimtool" --version)" = "dimtool (dimedit) $upstream" ] ||
  fail "dimtool --version says '$("$root/bin/dimtool" --version)'"
changelog=$(gzip -dc "$root/share/doc/dimedit/changelog.Debian.gz") || fail "changelog.Debian.gz is no gzip file"
[ "$(echo "$changelog" | head -n1 | sed -n 's/^dimedit (\([^)]*\)).*/\1/p')" = "$version" ] ||
  fail "the changelog's newest entry is not $version: $(echo "$changelog" | head -n1)"
metainfo=$root/share/metainfo/dimedit.metainfo.xml
release=$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | sed 's/.*="//; s/"$//')
[ "$release" = "$upstream" ] || fail "the AppStream entry's newest release is '$release', not $upstream"

# A real maintainer, the one who signed the changelog, and a copyright file
# that machines can read.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "$maintainer" | grep -Eq '^[^<>]+ <[^@<>]+@[^@<>]+\.[^@<>.]+>$' || fail "Maintainer '$maintainer'"
echo "$maintainer" | grep -q localhost && fail "Maintainer '$maintainer' is on localhost"
echo "$changelog" | grep -qF -- " -- $maintainer  " || fail "the changelog is not signed by $maintainer"
head -n1 "$root/share/doc/dimedit/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable form"
for page in dimedit dimtool; do
  gzip -dc "$root/share/man/man1/$page.1.gz" | cmp -s - "$(dirname "$0")/../../docs/$page.1" ||
    fail "$page.1.gz is not docs/$page.1"
done

# What software centres read: the entry names the desktop entry it launches,
# which is installed, and shows screenshots.
for element in '<id>[a-z][a-z0-9]*\(\.[a-z][a-z0-9]*\)\{2,\}</id>' '<name>dimedit</name>' '<summary>' \
  '<description>' '<metadata_license>' '<launchable type="desktop-id">dimedit.desktop</launchable>' \
  '<screenshot type="default">' '<image>https://'; do
  grep -q "$element" "$metainfo" || fail "the AppStream entry lacks $element"
done
if command -v appstreamcli > /dev/null; then
  if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    fail "appstreamcli validate: $report"
  fi
else
  echo "skipped: appstreamcli is not installed (Debian package appstream)"
  skipped+=(appstreamcli)
fi

if command -v lintian > /dev/null; then
  # Errors and warnings fail; the informational tags are shown (without
  # lintian's note that it runs as root).
  status=0
  report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
  report=$(echo "$report" | grep -v 'running with root privileges')
  [ $status -eq 0 ] || fail "lintian (status $status): $report"
  [ -z "$report" ] || echo "lintian: $report"
else
  echo "skipped: lintian is not installed (Debian package lintian)"
  skipped+=(lintian)
fi

[ $failures -eq 0 ] || exit 1
if [ ${#skipped[@]} -gt 0 ]; then
  echo "package: the other checks passed; not checked: ${skipped[*]}"
  exit 77
fi
echo "package: all checks passed"
