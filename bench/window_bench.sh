#!/usr/bin/env bash
# The window's timings on a virtual display of 1280 x 1024 (Xvfb, no window
# manager): process start to the first frame of the form shown, and the cost
# of one present at 1280 x 960.
# Usage: bench/window_bench.sh PATH/TO/dimedit PATH/TO/window_present_bench [RUNS]
set -euo pipefail
dimedit=${1:?usage: window_bench.sh DIMEDIT PRESENT_BENCH [RUNS]}
present_bench=${2:?usage: window_bench.sh DIMEDIT PRESENT_BENCH [RUNS]}
runs=${3:-10}
top=$(cd "$(dirname "$0")/.." && pwd)
command -v Xvfb >/dev/null || { echo "window bench: Xvfb is not installed"; exit 0; }
work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$top"/examples/drawing/* "$work/"
mkdir "$work/fb"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work/fb" 2>/dev/null &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=:$(head -n1 "$work/display")
python3 "$top/bench/window_first_frame.py" "$dimedit" "$work" "$work/fb/Xvfb_screen0" "$display" "$runs"
(cd "$work" && env -u SDL_VIDEODRIVER DISPLAY="$display" "$present_bench")
