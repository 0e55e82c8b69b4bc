#!/usr/bin/env bash
# Times the headless editor from start to end on the sample drawing: start-up
# (the logo pause is skipped by the virtual clock), the form settling, and
# shut-down, over RUNS runs.
# Usage: bench/startup_bench.sh PATH/TO/dimedit [RUNS]
set -euo pipefail
dimedit=${1:?usage: startup_bench.sh PATH/TO/dimedit [RUNS]}
runs=${2:-50}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top/examples/drawing"
start=$(date +%s%N)
for ((k = 0; k < runs; ++k)); do "$dimedit" --headless; done
end=$(date +%s%N)
echo "headless start-up to settled form and shut-down: $(((end - start) / runs / 1000)) us a run over $runs runs"
