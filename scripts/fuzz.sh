#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs each of them for
# a bounded time at low priority, as many at once as there are processors
# (FUZZ_JOBS): each fuzzer runs in one process, so two cores run two targets
# in the time of one, each for the whole time it is given.
#
# Usage: [FUZZ_SEED=n] [FUZZ_JOBS=n] scripts/fuzz.sh [seconds per target] [target...]
#   targets: reader (the value reader on arbitrary input files),
#            format (the general form of arbitrary 8- and 4-byte reals),
#            units (the file units reading and writing arbitrary files),
#            moderno (the modern drag model over random valid rockets),
#            extras (the chave = valor lines after value 32 of a case file),
#            design (the design importer on arbitrary .ork bytes).
#
# FUZZ_SEED fixes libFuzzer's random seed (by default each run draws its own).
#
# test-all.sh runs "FUZZ_SEED=1 scripts/fuzz.sh 30": the same inputs in the same
# order on every run, so that the test command gives the same answer for the
# same code; exploring new inputs is the job of the longer, unseeded runs.
# Half an hour for each target is "scripts/fuzz.sh 1800";
# its corpus grows in build/fuzz/corpus/ and is reused by the next run. A failing input is left in
# build/fuzz/findings/<target>/ and replays with
#   build/fuzz/fuzz/fuzz_<target> build/fuzz/findings/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(reader format units moderno extras design)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2 --target "${targets[@]/#/fuzz_}"

max_len_of() {
  case $1 in
    reader) echo 8192 ;;  # room for texts past the 2049-character limit
    format) echo 16 ;;
    units) echo 20000 ;;  # lines past the unit's first buffer and its doublings
    moderno) echo 128 ;;  # two bytes a number of the rocket
    extras) echo 1024 ;;  # a body length and a few lines
    design) echo 32768 ;;  # room for a small design with several components
  esac
}

# Runs one target; its summary, or its failure, goes to build/fuzz/logs/<target>.out
# and "failed" to <target>.failed.
run_target() {
  local target=$1
  local work=build/fuzz/corpus/$target
  local findings=build/fuzz/findings/$target
  local log=build/fuzz/logs/$target.log
  local out=build/fuzz/logs/$target.out
  rm -f "$out" "build/fuzz/logs/$target.failed"
  mkdir -p "$work" "$findings"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                 -max_len="$(max_len_of "$target")" -print_final_stats=1
                 -artifact_prefix="$findings/")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  [ -n "${FUZZ_SEED:-}" ] && options+=(-seed="$FUZZ_SEED")
  if nice -n 10 "build/fuzz/fuzz/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target" \
      >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" >"$out" || true
  else
    { echo "fuzz $target found a failure (log: $log, input in $findings/):"
      tail -n 40 "$log"; } >"$out"
    echo failed >"build/fuzz/logs/$target.failed"
  fi
}

jobs=${FUZZ_JOBS:-$(nproc)}
mkdir -p build/fuzz/logs
for target in "${targets[@]}"; do
  # No more than $jobs targets at once: the next starts when one ends.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "=== fuzz $target: ${seconds}s ==="
  run_target "$target" &
done
wait

# The summaries in the order the targets were given.
status=0
for target in "${targets[@]}"; do
  echo "--- fuzz $target ---"
  cat "build/fuzz/logs/$target.out"
  [ ! -e "build/fuzz/logs/$target.failed" ] || status=1
done
exit $status
