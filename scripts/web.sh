#!/usr/bin/env bash
# Builds the editor for the browser into build-web/page/ (or $WEB_BUILD_DIR/page):
# static files that any web server can serve. Installs what the build needs
# and the machine lacks (emscripten, cmake, ninja, a host C++ compiler for the
# picture compiler) through apt-get, with sudo when not run as root. The
# page's icon comes from the native build (build/ or $BUILD_DIR, configured
# when it is not yet).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${WEB_BUILD_DIR:-$top/build-web}

packages=(emscripten cmake ninja-build g++ python3)
bash "$top/scripts/install-missing.sh" "${packages[@]}"
# Debian's emscripten finds its node modules there.
export NODE_PATH=/usr/share/nodejs
# The help pictures, compiled by the project's picture compiler built for
# this machine.
mkdir -p "$out/host" "$out/pictures"
pictc=$out/host/pictc
if [ ! -x "$pictc" ] || [ -n "$(find "$top/tools/pictc" -name '*.cpp' -newer "$pictc")" ]; then
  g++ -std=c++20 -O2 -o "$pictc" "$top/tools/pictc/pictc.cpp" "$top/tools/pictc/stroke_font.cpp"
fi
rm -f "$out/pictures/"*.plt
for source in "$top"/assets/pictures/*.pic; do
  "$pictc" "$source" "$out/pictures/$(basename "$source" .pic).plt"
done

# emcmake names the command it runs on standard error ("configure: cmake
# ..."); standard error is kept for problems, so that line is left out and
# everything else the configuration says there is passed on.
if ! emcmake cmake -S "$top/web" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DDIMEDIT_WEB_PICTURES="$out/pictures" -DDIMEDIT_WEB_SAMPLE="$top/examples/drawing" \
  >/dev/null 2>"$out/configure.err"; then
  cat "$out/configure.err" >&2
  exit 1
fi
grep -v '^configure: ' "$out/configure.err" >&2 || true
ninja -C "$out/wasm"

# The favicon: the program's icon as the native build renders it (the
# logo drawn by dimtool, cut out by make_icon; tools/icons).
native=${BUILD_DIR:-$top/build}
if [ ! -f "$native/CMakeCache.txt" ]; then
  bash "$top/scripts/deps.sh"
  cmake -S "$top" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$native" icons >/dev/null

page=$out/page
rm -rf "$page"
mkdir -p "$page"
cp "$out/wasm/dimedit.js" "$out/wasm/dimedit.wasm" "$top/web/index.html" "$top/web/page.js" "$page/"
cp "$native/icons/hicolor/64x64/apps/dimedit.png" "$page/favicon.png"
echo "The page is in $page. Serve it, for example, with:"
echo "  python3 -m http.server --bind 127.0.0.1 --directory ${page#"$PWD"/} 8000"
echo "and open http://127.0.0.1:8000/"
