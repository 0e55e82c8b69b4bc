#!/usr/bin/env bash
# The window's timings on a virtual display of 1280 x 1024 (Xvfb, no window
# manager): process start to the first frame of the form shown, and the cost
# of one present at 1280 x 960; then the processor time of the editor at rest
# in a fullscreen window at 1920 x 1080. Exits non-zero when a figure is over
# its limit or nothing could be measured (no Xvfb, no window).
# Usage: bench/window_bench.sh PATH/TO/dimedit PATH/TO/window_present_bench [RUNS]
set -euo pipefail
dimedit=${1:?usage: window_bench.sh DIMEDIT PRESENT_BENCH [RUNS]}
present_bench=${2:?usage: window_bench.sh DIMEDIT PRESENT_BENCH [RUNS]}
runs=${3:-10}
top=$(cd "$(dirname "$0")/.." && pwd)
# The programs run from other folders: relative paths are made whole.
whole() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
dimedit=$(whole "$dimedit")
present_bench=$(whole "$present_bench")
command -v Xvfb >/dev/null || { echo "window bench: Xvfb is not installed: nothing measured" >&2; exit 1; }
work=$(mktemp -d)
xvfbs=()
cleanup() {
  for pid in "${xvfbs[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$top"/examples/drawing/* "$work/"
# An Xvfb of the size given, its number in $display, its frame buffer file in
# $work/fb-SIZE/Xvfb_screen0.
start_xvfb() {
  mkdir "$work/fb-$1"
  exec 3>"$work/display-$1"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -fbdir "$work/fb-$1" 2>/dev/null &
  xvfbs+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display-$1" ] && break; sleep 0.05; done
  display=:$(head -n1 "$work/display-$1")
}
start_xvfb 1280x1024
python3 "$top/bench/window_first_frame.py" "$dimedit" "$work" "$work/fb-1280x1024/Xvfb_screen0" "$display" "$runs"
(cd "$work" && env -u SDL_VIDEODRIVER DISPLAY="$display" "$present_bench")
start_xvfb 1920x1080
python3 "$top/bench/window_idle.py" "$dimedit" "$work" "$display"
