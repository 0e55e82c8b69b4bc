#!/usr/bin/env bash
# Times the headless editor from start to end on the sample drawing: start-up
# (the logo pause is skipped by the virtual clock), the form settling, and
# shut-down, over RUNS runs. Exits non-zero when a run fails or none is made.
# Usage: bench/startup_bench.sh PATH/TO/dimedit [RUNS]
set -euo pipefail
dimedit=${1:?usage: startup_bench.sh PATH/TO/dimedit [RUNS]}
runs=${2:-50}
top=$(cd "$(dirname "$0")/.." && pwd)
# It runs in the sample drawing: a relative path is made whole first.
case $dimedit in /*) ;; *) dimedit=$PWD/$dimedit ;; esac
[ "$runs" -ge 1 ] 2>/dev/null || { echo "startup_bench: RUNS must be at least 1" >&2; exit 1; }
cd "$top/examples/drawing"
start=$(date +%s%N)
for ((k = 0; k < runs; ++k)); do "$dimedit" --headless; done
end=$(date +%s%N)
echo "headless start-up to settled form and shut-down: $(((end - start) / runs / 1000)) us a run over $runs runs"
