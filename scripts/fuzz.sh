#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: long campaigns of every fuzz target side by side, each with a random
# seed, for SECONDS (default 600) each. Builds the targets in build-fuzz when needed.
# Corpora and findings live outside the tree, in $VEXLOR_FUZZ_DIR (default ~/.cache/vexlor-fuzz):
#   corpus/<target>/   the corpus each target grows, kept from one campaign to the next
#   findings/          every input that failed, and findings/FINDINGS with one line per finding:
#                      <time> <target> <kind> <file>
#   logs/<target>.log  the fuzzer's output
# A target that finds something starts again with a new seed until its time is up. At the end each
# target's number of inputs run is printed. A fixed finding goes to fuzz/regressions/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
work=${VEXLOR_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vexlor-fuzz}
mkdir -p "$work/findings" "$work/logs"
touch "$work/findings/FINDINGS"

if ! command -v clang++ > /dev/null; then
  echo "The fuzz targets need clang++." >&2
  exit 1
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVEXLOR_FUZZ=ON \
  > /dev/null
cmake --build build-fuzz -j "$(nproc)" > /dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The findings of target NAME so far, one file name a line.
findings_of() {
  (cd "$work/findings" && ls -1 -- "$1"-* 2>/dev/null) || true
}

# run_target NAME: campaigns of fuzz_NAME until SECONDS have passed; prints the inputs run.
run_target() {
  local name=$1 corpus="$work/corpus/$1" log="$work/logs/$1.log" end=$((SECONDS + seconds)) total=0
  local inputs=() dir left before runs file kind
  mkdir -p "$corpus"
  for dir in "fuzz/seeds/$name" "fuzz/regressions/$name"; do
    if [ -d "$dir" ]; then inputs+=("$dir"); fi
  done
  : > "$log"
  while left=$((end - SECONDS)) && [ "$left" -gt 0 ]; do
    before=$(findings_of "$name")
    "build-fuzz/bin/fuzz_$name" -max_total_time="$left" -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/findings/$name-" "$corpus" "${inputs[@]}" > "$log.run" 2>&1 || true
    cat "$log.run" >> "$log"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log.run" | grep -o '[0-9]*$' | tail -n 1 || true)
    total=$((total + ${runs:-0}))
    local new=0
    for file in $(comm -13 <(echo "$before") <(findings_of "$name")); do
      kind=${file#"$name"-}
      echo "$(date -u +%FT%TZ) fuzz_$name ${kind%-*} $work/findings/$file" >> "$work/findings/FINDINGS"
      new=1
    done
    [ "$new" -eq 1 ] || break  # the time is up, or the fuzzer could not start
  done
  rm -f "$log.run"
  echo "fuzz_$name: $total inputs"
}

targets=()
for src in fuzz/*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
echo "Fuzzing ${targets[*]} for $seconds seconds each; findings go to $work/findings"
count_before=$(wc -l < "$work/findings/FINDINGS")
for name in "${targets[@]}"; do
  run_target "$name" > "$work/logs/$name.total" &
done
wait
cat "$work/logs/"*.total
found=$(($(wc -l < "$work/findings/FINDINGS") - count_before))
echo "$found new findings (see $work/findings/FINDINGS)"
[ "$found" -eq 0 ]
