#!/usr/bin/env bash
# Runs the same cases through the Linux build and the Windows build (under
# wine) and compares every result byte for byte: the console, the plot script
# and every file of Saida/. Prints, per case, how many files and how many
# values (blank-separated fields) differ, and the totals.
#
# Usage: compare_builds.sh LINUX_ARRASTO WINDOWS_ARRASTO_EXE GOLDEN_DIR SCRATCH_DIR
# The cases are the golden runs and variations of them (other Mach ranges,
# step counts, air states and sizes), with each drag model; the modern
# model's also with the extra keys after value 32.
set -uo pipefail

# Absolute paths: the runs happen in folders of their own.
linux_exe=$(realpath -- "$1")
windows_exe=$(realpath -- "$2")
golden_dir=$(realpath -- "$3")
scratch=$(realpath -m -- "$4")
wine_loader=${WINE_LOADER:-/usr/lib/wine/wine64}

rm -rf "$scratch"
mkdir -p "$scratch"

# A case file from a golden one with some lines replaced ("N=text" pairs)
# and lines added after value 32 ("+text").
variant() {
  local golden=$1 target=$2
  shift 2
  local script='{ line = $0 }'
  local pair
  for pair in "$@"; do
    [[ $pair == +* ]] && continue
    script+=" NR == ${pair%%=*} { line = \"${pair#*=}\r\" }"
  done
  awk "$script { print line }" "$golden_dir/$golden/Entrada/caso.txt" >"$target"
  for pair in "$@"; do
    [[ $pair == +* ]] && printf '%s\r\n' "${pair#+}" >>"$target"
  done
}

# The program's arguments: none for the classic model, --modelo moderno for
# the modern one (the guided run either way).
model_args=()

prepare() {
  local dir=$1 golden=$2
  shift 2
  mkdir -p "$dir/Entrada" "$dir/Saida" "$dir/gnuplot"
  cp "$golden_dir/$golden/dados.txt" "$dir/"
  variant "$golden" "$dir/Entrada/caso.txt" "$@"
}

run_linux() {
  local dir=$1
  printf '#!/bin/sh\nexit 0\n' >"$dir/gnuplot/wgnuplot"
  chmod +x "$dir/gnuplot/wgnuplot"
  (cd "$dir" && EDITOR=true VISUAL=true "$linux_exe" "${model_args[@]}" \
     >console.out 2>console.err </dev/null)
  echo $? >"$dir/status"
  rm -r "$dir/gnuplot"
}

run_windows() {
  local dir=$1
  printf '@exit /b 0\r\n' >"$dir/Notepad.cmd"
  printf '@exit /b 0\r\n' >"$dir/gnuplot/wgnuplot.cmd"
  (cd "$dir" && WINEDEBUG=-all LC_ALL=C.UTF-8 "$wine_loader" "$windows_exe" "${model_args[@]}" \
    >console.out 2>console.err </dev/null)
  echo $? >"$dir/status"
  rm -r "$dir/gnuplot" "$dir/Notepad.cmd"
}

# Number of blank-separated fields that differ between two files, line by
# line (a missing line counts all fields of the other).
differing_values() {
  awk '{ sub(/\r$/, "") }
       NR == FNR { a[FNR] = $0; na = FNR; next }
       { b[FNR] = $0; nb = FNR }
       END {
         n = na > nb ? na : nb
         for (l = 1; l <= n; l++) {
           ca = split(a[l], x, /[ \t]+/); cb = split(b[l], y, /[ \t]+/)
           c = ca > cb ? ca : cb
           for (i = 1; i <= c; i++) if (x[i] != y[i]) d++
         }
         print d + 0
       }' "$1" "$2"
}

total_files=0
total_values=0
total_compared=0
compare_case() {
  local name=$1 golden=$2
  shift 2
  local base="$scratch/$name"
  prepare "$base/linux" "$golden" "$@"
  prepare "$base/windows" "$golden" "$@"
  run_linux "$base/linux"
  run_windows "$base/windows"

  local files=0 values=0 compared=0 file
  local listing
  listing=$(cd "$base/linux" && find . -type f ! -name status ! -path './Entrada/*' | sort)
  if [ "$listing" != "$(cd "$base/windows" && find . -type f ! -name status ! -path './Entrada/*' | sort)" ]; then
    echo "$name: the builds leave different files" >&2
    files=$((files + 1))
  fi
  cmp -s "$base/linux/status" "$base/windows/status" || files=$((files + 1))
  while IFS= read -r file; do
    [ -f "$base/windows/$file" ] || continue
    compared=$((compared + $(tr -d '\r' <"$base/linux/$file" | wc -w)))
    if ! cmp -s "$base/linux/$file" "$base/windows/$file"; then
      files=$((files + 1))
      values=$((values + $(differing_values "$base/linux/$file" "$base/windows/$file")))
      diff "$base/linux/$file" "$base/windows/$file" >>"$base/differences.txt"
    fi
  done <<<"$listing"
  printf '%-28s status %s  files differing %d  values differing %d of %d\n' \
    "$name" "$(cat "$base/linux/status")" "$files" "$values" "$compared"
  total_files=$((total_files + files))
  total_values=$((total_values + values))
  total_compared=$((total_compared + compared))
}

for golden in cone-mm ogiva-polegadas elipsoide-pes parabola-uma-etapa sem-passos; do
  compare_case "$golden" "$golden"
done
compare_case cone-mach5-500 cone-mm "7=5.0" "8=500"
compare_case cone-frio-alto cone-mm "3=-40" "4=54.0" "7=3.3" "8=330"
compare_case ogiva-mach4-400 ogiva-polegadas "7=4.0" "8=400"
compare_case ogiva-perfil0 ogiva-polegadas "15=0" "7=2.5" "8=250"
compare_case elipse-quente elipsoide-pes "3=45" "4=110" "8=300"
compare_case parabola-mach6 parabola-uma-etapa "7=6.0" "8=600" "10=180" "11=66"
compare_case cone-reynolds cone-mm "5=1e6" "6=2e5" "7=1.5" "8=150" "12=1500"
compare_case cone-sem-tubo cone-mm "26=0" "30=0" "7=2.8" "8=280"

# The modern model: the same cases, and its extra keys.
model_args=(--modelo moderno)
for golden in cone-mm ogiva-polegadas elipsoide-pes parabola-uma-etapa sem-passos; do
  compare_case "moderno-$golden" "$golden"
done
compare_case moderno-cone-mach5-500 cone-mm "7=5.0" "8=500"
compare_case moderno-cone-frio-alto cone-mm "3=-40" "4=54.0" "7=3.3" "8=330"
compare_case moderno-ogiva-mach4-400 ogiva-polegadas "7=4.0" "8=400"
compare_case moderno-elipse-quente elipsoide-pes "3=45" "4=110" "8=300"
# Blunt rounded heads: the critical Mach found by bisection, the rise to 1.2.
compare_case moderno-elipse-rombuda elipsoide-pes "10=0.09" "8=300"
compare_case moderno-potencia-rombuda cone-mm "10=22.5" "7=2.0" "8=400" "+nariz = 7" \
  "+expoente_nariz = 0.1"
compare_case moderno-karman-cunha cone-mm "7=4.0" "8=400" "+nariz = 5" \
  "+secao_aletas = 3" "+cauda_comprimento = 60" "+cauda_diametro = 40" "+rugosidade = 20"
compare_case moderno-haack-chanfro ogiva-polegadas "7=3.0" "8=300" "+nariz = 6" \
  "+secao_aletas = 5" "+chanfro_aletas = 0.3"
compare_case moderno-potencia-saia cone-mm "7=2.5" "8=250" "+nariz = 7" \
  "+expoente_nariz = 0.66" "+secao_aletas = 4" "+chanfro_aletas = 20" \
  "+cauda_comprimento = 70" "+cauda_diametro = 60"
model_args=()

echo "total: files differing $total_files, values differing $total_values of $total_compared"
