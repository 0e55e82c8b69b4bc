#!/usr/bin/env bash
# Builds the editor and runs it on the sample drawing in examples/drawing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/build.sh"
cd "$top/examples/drawing"
exec "${BUILD_DIR:-$top/build}/dimedit" "$@"
