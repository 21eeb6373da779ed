#!/usr/bin/env bash
# Batch runs of the real program: cases per second for a batch of many cases
# of 16 Mach steps without gnuplot, and the peak memory (maximum resident set
# size, GNU time) against the number of cases, which must stay flat.
#
# Usage: bench/batch.sh [CASES...]     (default: 100 1000 10000)
# Environment: ARRASTO, the program [build/release/arrasto]; BENCH_RUNS,
# runs per batch size, medians reported [3].
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
arrasto=${ARRASTO:-$root/build/release/arrasto}
runs=${BENCH_RUNS:-3}
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100 1000 10000)
[ -x /usr/bin/time ] || { echo "GNU time (pacote time) e necessario" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/@STEPS@/16/' bench/caso.txt >"$work/caso.txt"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "| Cases | Wall time (s) | Cases per second | Peak memory (KiB) |"
echo "|---:|---:|---:|---:|"
for cases in "${sizes[@]}"; do
  # The same case file named again and again: every case is read, computed
  # and written whole (its files replaced each time).
  args=()
  for ((i = 0; i < cases; i++)); do args+=("$work/caso.txt"); done
  walls=() peaks=()
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/lote"
    /usr/bin/time -f '%e %M' -o "$work/time" \
      "$arrasto" --sem-grafico --silencioso -o "$work/lote" "${args[@]}" >/dev/null 2>&1
    read -r wall peak <"$work/time"
    walls+=("$wall")
    peaks+=("$peak")
  done
  wall=$(printf '%s\n' "${walls[@]}" | median)
  peak=$(printf '%s\n' "${peaks[@]}" | median)
  awk -v n="$cases" -v w="$wall" -v p="$peak" \
    'BEGIN { printf "| %d | %.2f | %.0f | %d |\n", n, w, (w > 0 ? n / w : 0), p }'
done
