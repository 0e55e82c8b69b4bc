#!/usr/bin/env bash
# Builds everything and runs every test (unit and scenario), headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
ctest --test-dir "${BUILD_DIR:-$top/build}" --output-on-failure -j "$(nproc)"
