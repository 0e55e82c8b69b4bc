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
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
