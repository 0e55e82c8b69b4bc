#!/usr/bin/env bash
# The whole test suite in a build with AddressSanitizer and UBSan
# (build-asan, or $ASAN_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIMEDIT_SANITIZE=ON >/dev/null
ninja -C "$build"
source "$top/scripts/sanitizer-env.sh"
real_windows='^(window[.]display[.]|window[.]manager$|conformance[.]window$)'
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E "$real_windows"
# The editor in real windows on a virtual display: SDL loads the display and
# GL libraries at run time and unloads them before the program ends, so what
# they keep cannot be told from the program's own by the leak check (it shows
# as "<unknown module>"). These runs keep every other check; the window
# backend's own code is leak-checked in the window unit tests above.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "$real_windows"

