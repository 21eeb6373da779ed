#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs each of them for
# a bounded time, one after the other, at low priority.
#
# Usage: [FUZZ_SEED=n] scripts/fuzz.sh [seconds per target] [target...]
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
# Half an hour for each target, one after the other, is "scripts/fuzz.sh 1800";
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

status=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  log=build/fuzz/logs/$target.log
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
           -max_len="$(max_len_of "$target")" -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  [ -n "${FUZZ_SEED:-}" ] && options+=(-seed="$FUZZ_SEED")
  echo "=== fuzz $target: ${seconds}s ==="
  if nice -n 10 "build/fuzz/fuzz/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target" \
      >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    echo "fuzz $target found a failure (log: $log, input in $findings/):"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
