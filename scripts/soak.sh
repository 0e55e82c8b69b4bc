#!/usr/bin/env bash
# A long random run of the headless editor under AddressSanitizer and UBSan:
#   scripts/soak.sh SEED EVENTS
# The same seed gives the same script. Builds the sanitizer build (build-asan,
# or $ASAN_BUILD_DIR) when needed; scripts/soak.py says what is checked.
set -euo pipefail
if [ $# -ne 2 ] || ! [[ $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/soak.sh SEED EVENTS" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$top/build-asan}
if [ ! -x "$build/dimedit" ] || [ ! -x "$build/dimtool" ] || [ -n "${SOAK_REBUILD:-}" ]; then
  bash "$top/scripts/deps.sh"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIMEDIT_SANITIZE=ON >/dev/null
  ninja -C "$build" dimedit dimtool >/dev/null
fi
source "$top/scripts/sanitizer-env.sh"
exec python3 "$top/scripts/soak.py" "$1" "$2" "$build/dimedit" "$build/dimtool" "$top"
