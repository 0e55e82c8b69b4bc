#!/usr/bin/env bash
# Times `dimtool batch` on 200,000 mixed distance cases (fd and pd), half
# formatting in every notation, half reading typed texts of every form.
# Exits non-zero when the answers are not all there or no case is timed.
# Usage: bench/linear_bench.sh PATH/TO/dimtool [CASES]
set -euo pipefail
dimtool=${1:?usage: linear_bench.sh PATH/TO/dimtool [CASES]}
cases=${2:-200000}
case $dimtool in /*) ;; *) dimtool=$PWD/$dimtool ;; esac
[ "$cases" -ge 1 ] 2>/dev/null || { echo "linear_bench: CASES must be at least 1" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$cases" 'BEGIN {
  srand(1)
  split("15.5 -15.5 0 0.012345 23.999 11.999 123456789012.5 0.3 -0.001 1e100 2.5 1e-7 27.5", values, " ")
  split("15.5|2\x27|2\x273|2\x273.5|2\x273-1/2|3/4|15-1/2|1/1024|3 1/2|1\x27-3|1e100|15.5\"|2.5\x27|5/4|abc|", texts, "|")
  for (k = 0; k < n; ++k) {
    if (k % 2 == 0) {
      v = (k % 4 == 0) ? values[1 + int(rand() * 13)] : sprintf("%.6f", (rand() - 0.5) * 2000)
      printf "fd\t%d\t%d\t%d\t%d\t%s\n", 1 + int(rand() * 5), int(rand() * 9), int(rand() * 16), 1 + int(rand() * 34), v
    } else {
      printf "pd\t%d\t%s\n", 1 + int(rand() * 5), texts[1 + int(rand() * 16)]
    }
  }
}' > "$work/cases.txt"

start=$(date +%s%N)
"$dimtool" batch < "$work/cases.txt" > "$work/answers.txt"
end=$(date +%s%N)

answers=$(wc -l < "$work/answers.txt")
errors=$(grep -c '^error$' "$work/answers.txt" || true)
if [ "$answers" -ne "$cases" ] || [ "$errors" -ne 0 ]; then
  echo "linear_bench: expected $cases answers without errors, got $answers ($errors errors)" >&2
  exit 1
fi
elapsed_ms=$(( (end - start) / 1000000 ))
awk -v n="$cases" -v ms="$elapsed_ms" 'BEGIN {
  s = ms / 1000.0
  printf "dimtool batch: %d linear cases in %.3f s (%.0f cases per second)\n", n, s, (s > 0 ? n / s : 0)
}'
