#!/usr/bin/env bash
# Builds every fuzz target with clang (build-fuzz, or $FUZZ_BUILD_DIR) and
# runs each for a short while ($FUZZ_SECONDS, 20 by default) over a copy of
# its seed corpus in a temporary folder, so that nothing is left behind.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
bash "$top/scripts/deps.sh"
bash "$top/scripts/deps-fuzz.sh"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDIMEDIT_FUZZ=ON -DDIMEDIT_SANITIZE=ON -DDIMEDIT_WINDOW=OFF >/dev/null
targets=()
for fragment in "$top"/cmake/fuzz_*.cmake; do
  name=$(basename "$fragment" .cmake)
  targets+=("$name")
done
ninja -C "$build" "${targets[@]}"
source "$top/scripts/sanitizer-env.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/dimedit-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
for name in "${targets[@]}"; do
  corpus=$work/${name#fuzz_}
  mkdir -p "$corpus"
  if [ -d "$top/fuzz/corpus/${name#fuzz_}" ]; then cp -R "$top/fuzz/corpus/${name#fuzz_}/." "$corpus/"; fi
  # A target's dictionary (fuzz/NAME.dict: magic numbers, keywords) steers it
  # past checks an empty corpus does not get through.
  dict=()
  if [ -f "$top/fuzz/${name#fuzz_}.dict" ]; then dict=(-dict="$top/fuzz/${name#fuzz_}.dict"); fi
  echo "== $name: ${seconds} s over $(ls "$corpus" | wc -l) seeds${dict:+ with a dictionary}"
  # Findings (crash-*, timeout-*) are written into the work folder and
  # named in the log; the folder goes when the run ends.
  if ! (cd "$work" && "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
          -print_final_stats=1 "${dict[@]}" "$corpus" 2>&1 | tail -n 12); then
    echo "== $name: FINDING"
    for finding in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
      [ -e "$finding" ] || continue
      echo "$(basename "$finding") (base64): $(base64 -w0 "$finding")"
    done
    failed=1
  fi
done
exit $failed
