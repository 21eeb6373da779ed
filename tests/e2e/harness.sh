#!/usr/bin/env bash
# End-to-end checks of arrasto: each check runs the real program once (or
# twice) in a scratch working directory and compares what it left behind.
#
#   harness.sh CHECK [ARGS...]
#
# Environment:
#   ARRASTO         the program to run (required)
#   ARRASTO_RUNNER  a prefix for running it, e.g. "wine" for the Windows
#                   build (empty for a native one)
#   E2E_DATA        this folder: golden/ and the stubs
#   E2E_SCRATCH     where scratch working directories go (default: $TMPDIR)
#
# The editor and gnuplot are stand-ins that log how they were called: the
# editor through $VISUAL, gnuplot as ./gnuplot/wgnuplot in the working
# directory. Each also copies what it was shown, so that a check can tell
# that a file was complete and closed before its viewer started.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# --- scratch working directory ---------------------------------------------

new_workdir() {
  mkdir -p "$SCRATCH_ROOT"
  WORK=$(mktemp -d "$SCRATCH_ROOT/arrasto_e2e.XXXXXX")
  mkdir -p "$WORK/Entrada" "$WORK/Saida" "$WORK/gnuplot" "$WORK/.e2e/shown"
  LOG=$WORK/.e2e/launches.log
  : >"$LOG"
  write_stub_editor
  write_stub_gnuplot
}

write_stub_editor() {
  cat >"$WORK/.e2e/editor" <<'EOF'
#!/bin/sh
# Logs its arguments; keeps a copy of the file it was asked to show.
log=$(dirname "$0")/launches.log
line=editor
for a in "$@"; do line="$line [$a]"; done
echo "$line" >>"$log"
n=$(wc -l <"$log")
[ -f "$1" ] && cp "$1" "$(dirname "$0")/shown/$n"
exit 0
EOF
  chmod +x "$WORK/.e2e/editor"
}

write_stub_gnuplot() {
  cat >"$WORK/gnuplot/wgnuplot" <<'EOF'
#!/bin/sh
# Logs its arguments; keeps a copy of the script and notes whether the
# report exists yet (it must be written only after gnuplot has ended).
log=.e2e/launches.log
line=gnuplot
for a in "$@"; do line="$line [$a]"; done
echo "$line" >>"$log"
n=$(wc -l <"$log")
[ -f "$1" ] && cp "$1" ".e2e/shown/$n"
ls Saida >".e2e/shown/$n.saida"
exit 0
EOF
  chmod +x "$WORK/gnuplot/wgnuplot"
}

# Copies the input of golden run $1 into the working directory.
use_golden_input() {
  cp "$GOLDEN/$1/dados.txt" "$WORK/dados.txt"
  cp "$GOLDEN/$1/Entrada/caso.txt" "$WORK/Entrada/caso.txt"
  chmod u+w "$WORK/dados.txt" "$WORK/Entrada/caso.txt"
}

# Replaces line $1 of the case file by the text $2 (the CR LF end is kept).
set_case_line() {
  local file=$WORK/Entrada/caso.txt
  # Through the environment: awk -v would take backslashes as escapes.
  LINE_NO=$1 LINE_TEXT=$2 awk 'NR == ENVIRON["LINE_NO"] + 0 { print ENVIRON["LINE_TEXT"] "\r"; next }
                               { print }' "$file" >"$file.new" && mv "$file.new" "$file"
}

# Runs the program in the working directory: no standard input, the stub
# editor as $VISUAL. Sets STATUS; standard output and error go to files.
run_arrasto() {
  (cd "$WORK" && VISUAL="${E2E_VISUAL:-$WORK/.e2e/editor}" EDITOR= $RUNNER "$ARRASTO" \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
}

finish() { finish_checks "$LOG" "$WORK/.e2e/stdout" "$WORK/.e2e/stderr"; }

# --- expectations -------------------------------------------------------------

expect_status() {
  [ "$STATUS" -eq "$1" ] || fail "status de saida $STATUS, esperado $1"
}

expect_same_file() {  # actual expected
  if [ ! -f "$1" ]; then
    fail "falta o arquivo ${1#"$WORK"/}"
  elif ! cmp -s "$1" "$2"; then
    fail "${1#"$WORK"/} difere de ${2#"$DATA"/}"
    diff <(od -c "$2") <(od -c "$1") | head -20 >&2
  fi
}

expect_launches() {  # expected lines
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$LOG")" = "$expected" ] || {
    fail "lancamentos diferentes do esperado"
    diff <(echo "$expected") "$LOG" >&2
  }
}

# The files in Saida/, one per line, sorted.
expect_saida_files() {
  local expected actual
  expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
  actual=$(cd "$WORK/Saida" && LC_ALL=C ls -A | LC_ALL=C sort)
  [ "$actual" = "$expected" ] || {
    fail "arquivos em Saida/ diferentes do esperado"
    diff <(echo "$expected") <(echo "$actual") >&2
  }
}

expect_stderr_empty() {
  [ ! -s "$WORK/.e2e/stderr" ] || fail "saida de erro nao vazia"
}

expect_stdout_matches() {
  grep -qE -- "$1" "$WORK/.e2e/stdout" || fail "saida padrao sem /$1/"
}

expect_stderr_matches() {
  grep -qE -- "$1" "$WORK/.e2e/stderr" || fail "saida de erro sem /$1/"
}

# Compares a whole run of golden case $1, whose results are named after
# the trimmed case name $2, with the golden results: console, every result
# file and, when the run kept the golden case name, the plot script. A third
# argument gives the case name the run used instead.
expect_golden_results() {
  local golden=$GOLDEN/$1/esperado golden_name=$2 name=$2
  [ $# -ge 3 ] && name=$3
  expect_status 0
  expect_run_warnings "$1"
  expect_same_file "$WORK/.e2e/stdout" "$golden/console.txt"
  [ "$name" = "$golden_name" ] &&
    expect_same_file "$WORK/Comandos_Gnu.gnu" "$golden/Comandos_Gnu.gnu"
  local prefix
  for prefix in Curva_ "Curva_trajet${O_ACUTE}ria_" ""; do
    expect_same_file "$WORK/Saida/$prefix$name.txt" "$golden/Saida/$prefix$golden_name.txt"
  done
  expect_saida_files "Curva_$name.txt" "Curva_trajet${O_ACUTE}ria_$name.txt" "$name.txt"
}

# The five launches of a whole run for the trimmed case name $1.
expect_whole_run_launches() {
  expect_launches "editor [dados.txt]" "editor [./Entrada/caso.txt]" \
    "editor [./Saida/Curva_$1.txt]" "gnuplot [Comandos_Gnu.gnu]" "editor [./Saida/$1.txt]"
}

# What each viewer was shown, by launch number: the curve file complete when
# the editor opened it, the script when gnuplot ran, no report before gnuplot
# ended, the report complete when the editor opened it.
expect_viewers_saw_complete_files() {
  local golden=$GOLDEN/$1/esperado name=$2 shown=$WORK/.e2e/shown
  expect_same_file "$shown/3" "$golden/Saida/Curva_$name.txt"
  expect_same_file "$shown/4" "$golden/Comandos_Gnu.gnu"
  grep -qxF -- "$name.txt" "$shown/4.saida" && fail "relatorio escrito antes do fim do gnuplot"
  expect_same_file "$shown/5" "$golden/Saida/$name.txt"
}

# --- checks -----------------------------------------------------------------

# golden RUN NAME: a golden run byte for byte.
check_golden() {
  new_workdir
  use_golden_input "$1"
  run_arrasto
  expect_golden_results "$1" "$2"
  expect_whole_run_launches "$2"
}

# Rewrites file $1 from Windows-1252 into UTF-16 of byte order $2 (LE or
# BE) after its byte-order mark, as Notepad saves "Unicode".
save_as_utf16() {
  local mark='\xff\xfe'
  [ "$2" = BE ] && mark='\xfe\xff'
  { printf "$mark"; iconv -f WINDOWS-1252 -t "UTF-16$2" "$1"; } >"$1.new" && mv "$1.new" "$1"
}

# utf16 RUN NAME ORDER: golden run RUN with dados.txt and the case file
# saved as UTF-16: the same results, byte for byte, in Windows-1252.
check_utf16() {
  new_workdir
  use_golden_input "$1"
  save_as_utf16 "$WORK/dados.txt" "$3"
  save_as_utf16 "$WORK/Entrada/caso.txt" "$3"
  run_arrasto
  expect_golden_results "$1" "$2"
  expect_whole_run_launches "$2"
}

# launches: the order and arguments of a whole run, and what each viewer saw.
check_launches() {
  new_workdir
  use_golden_input cone-mm
  run_arrasto
  expect_status 0
  expect_whole_run_launches Foguete_cone
  expect_viewers_saw_complete_files cone-mm Foguete_cone
}

# all-blank-name: results named Curva_.txt, Curva_trajetória_.txt and .txt.
check_all_blank_name() {
  new_workdir
  use_golden_input cone-mm
  set_case_line 1 '"     "  nome do caso em branco'
  run_arrasto
  expect_golden_results cone-mm Foguete_cone ""
  expect_whole_run_launches ""
  grep -qF "plot './Saida/Curva_.txt'using 2:3 notitle linetype 7" "$WORK/Comandos_Gnu.gnu" ||
    fail "script sem a curva Curva_.txt"
}

# long-name LENGTH: a case name of LENGTH characters, cut where each file
# name's field ends. The numbers below are the lengths of the fixed parts:
# "Curva_" 6, "Curva_trajetória_" 17 (one byte for ó), ".txt" 4,
# "plot './Saida/Curva_" 20, "set out './Saida/Curva_" 23. The editor is
# never handed a cut name: it gets the curve file as written and the whole
# report.
check_long_name() {
  local length=$1 name="" i letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
  for ((i = 0; i < length; i++)); do name+=${letters:i%26:1}; done
  local curve=Curva_$name.txt trajectory=Curva_trajet${O_ACUTE}ria_$name.txt
  curve=${curve:0:100}
  # The trajectory name is cut at 100 bytes of Windows-1252, where ó is one.
  local traj_base="Curva_trajet_ria_$name.txt"
  traj_base=${traj_base:0:100}
  trajectory=Curva_trajet${O_ACUTE}ria_${traj_base:17}
  local curve_shown=./Saida/$curve
  local report_shown=./Saida/$name.txt

  new_workdir
  use_golden_input cone-mm
  set_case_line 1 "$name comentario"
  run_arrasto
  expect_status 0
  expect_run_warnings cone-mm
  local golden=$GOLDEN/cone-mm/esperado
  expect_same_file "$WORK/.e2e/stdout" "$golden/console.txt"
  expect_same_file "$WORK/Saida/$curve" "$golden/Saida/Curva_Foguete_cone.txt"
  expect_same_file "$WORK/Saida/$trajectory" "$golden/Saida/Curva_trajet${O_ACUTE}ria_Foguete_cone.txt"
  expect_same_file "$WORK/Saida/$name.txt" "$golden/Saida/Foguete_cone.txt"
  expect_saida_files "$curve" "$trajectory" "$name.txt"
  expect_launches "editor [dados.txt]" "editor [./Entrada/caso.txt]" \
    "editor [$curve_shown]" "gnuplot [Comandos_Gnu.gnu]" "editor [$report_shown]"

  # The plot names the curve file as written, the output the whole name;
  # both filled to 100 characters, never cut.
  local plot="plot './Saida/$curve'using 2:3 notitle linetype 7"
  local out="set out './Saida/Curva_$name.png'"
  plot=$(printf '%-100s' "$plot")
  out=$(printf '%-100s' "$out")
  [ "$(sed -n 9p "$WORK/Comandos_Gnu.gnu")" = "$plot"$'\r' ] || fail "registro 9 do script"
  [ "$(sed -n 12p "$WORK/Comandos_Gnu.gnu")" = "$out"$'\r' ] || fail "registro 12 do script"
}

# comments: values followed by descriptions after blanks, tabs or commas,
# and blank lines between them, read like the plain golden case.
check_comments() {
  new_workdir
  use_golden_input cone-mm
  awk 'BEGIN { sep[0] = " "; sep[1] = "\t"; sep[2] = "," }
       { sub(/\r$/, ""); value = $1; $1 = ""; print value sep[NR % 3] "  descricao," $0 "\r" }
       NR == 5 { print "\r"; print "   \t\r" }' \
    "$WORK/Entrada/caso.txt" >"$WORK/caso.new" && mv "$WORK/caso.new" "$WORK/Entrada/caso.txt"
  run_arrasto
  expect_golden_results cone-mm Foguete_cone
}

# no-steps-keeps-trajectory: mach_steps 0 leaves an older trajectory file as
# it was; the curve holds its header, the viewers and gnuplot still run.
check_no_steps_keeps_trajectory() {
  new_workdir
  use_golden_input sem-passos
  local old="$WORK/Saida/Curva_trajet${O_ACUTE}ria_Sem_passos.txt"
  printf '   612.000000000000       0.450000000000000     \r\n' >"$old"
  cp "$old" "$WORK/.e2e/old_trajectory"
  run_arrasto
  expect_status 0
  expect_stderr_empty
  local golden=$GOLDEN/sem-passos/esperado
  expect_same_file "$WORK/.e2e/stdout" "$golden/console.txt"
  expect_same_file "$WORK/Saida/Curva_Sem_passos.txt" "$golden/Saida/Curva_Sem_passos.txt"
  expect_same_file "$WORK/Saida/Sem_passos.txt" "$golden/Saida/Sem_passos.txt"
  expect_same_file "$old" "$WORK/.e2e/old_trajectory"
  expect_whole_run_launches Sem_passos
}

# steps-from-line LINE TEXT: the sem-passos case with its number of steps
# given otherwise (a negative number, a null value) runs the same: no step.
check_steps_from_line() {
  new_workdir
  use_golden_input sem-passos
  set_case_line 8 "$1"
  run_arrasto
  expect_golden_results sem-passos Sem_passos
  expect_whole_run_launches Sem_passos
}

# rerun-shortens: result files of an earlier, longer run are cut to this run.
check_rerun_shortens() {
  new_workdir
  use_golden_input cone-mm
  local f
  for f in Curva_Foguete_cone.txt "Curva_trajet${O_ACUTE}ria_Foguete_cone.txt" Foguete_cone.txt; do
    head -c 5000 /dev/zero | tr '\0' 'x' >"$WORK/Saida/$f"
  done
  head -c 5000 /dev/zero | tr '\0' 'x' >"$WORK/Comandos_Gnu.gnu"
  run_arrasto
  expect_golden_results cone-mm Foguete_cone
  # And once more on its own results.
  run_arrasto
  expect_golden_results cone-mm Foguete_cone
}

# refused LINE TEXT NOTICE: the case line LINE replaced by TEXT makes the run
# stop at the case check: exit status 3, a notice naming the field, no result
# file, nothing launched after the case editor.
check_refused() {
  new_workdir
  use_golden_input cone-mm
  set_case_line "$1" "$2"
  run_arrasto
  expect_status 3
  expect_stderr_empty
  expect_stdout_matches "$3"
  expect_saida_files
  [ ! -e "$WORK/Comandos_Gnu.gnu" ] || fail "script escrito para um caso recusado"
  expect_launches "editor [dados.txt]" "editor [./Entrada/caso.txt]"
}

# refused-launch-file: a case file name holding "&" is read, but the case
# editor is not launched with it.
check_refused_launch_file() {
  new_workdir
  use_golden_input cone-mm
  mv "$WORK/Entrada/caso.txt" "$WORK/Entrada/caso&1.txt"
  printf 'caso&1.txt\r\n' >"$WORK/dados.txt"
  run_arrasto
  expect_golden_results cone-mm Foguete_cone
  expect_launches "editor [dados.txt]" "editor [./Saida/Curva_Foguete_cone.txt]" \
    "gnuplot [Comandos_Gnu.gnu]" "editor [./Saida/Foguete_cone.txt]"
}

# refused-launch-name: a case name holding "%" names the results, but the
# editor is not launched on them; gnuplot still is.
check_refused_launch_name() {
  new_workdir
  use_golden_input cone-mm
  set_case_line 1 "Foguete%1 nome do caso"
  run_arrasto
  expect_golden_results cone-mm Foguete_cone "Foguete%1"
  expect_launches "editor [dados.txt]" "editor [./Entrada/caso.txt]" "gnuplot [Comandos_Gnu.gnu]"
}

# failed-launches: an editor and a gnuplot that cannot be started do not
# stop the run.
check_failed_launches() {
  new_workdir
  use_golden_input cone-mm
  rm "$WORK/gnuplot/wgnuplot"
  E2E_VISUAL=$WORK/.e2e/no-such-editor run_arrasto
  expect_golden_results cone-mm Foguete_cone
  expect_launches ""
}

# missing-saida: no Saida/ below the working directory ends the run at the
# open of the curve file, before anything reaches the console.
check_missing_saida() {
  new_workdir
  use_golden_input cone-mm
  rmdir "$WORK/Saida"
  run_arrasto
  expect_status 29
  [ ! -s "$WORK/.e2e/stdout" ] || fail "saida padrao nao vazia"
  expect_stderr_matches '^arrasto: severe \(29\): file not found, unit 7, file .*Saida.Curva_Foguete_cone\.txt'
  [ ! -e "$WORK/Comandos_Gnu.gnu" ] || fail "script escrito"
  expect_launches "editor [dados.txt]" "editor [./Entrada/caso.txt]"
}

# missing-case-file: a case file that does not exist is created empty and
# its first read meets the end of the file.
check_missing_case_file() {
  new_workdir
  use_golden_input cone-mm
  printf 'nao_existe.txt\r\n' >"$WORK/dados.txt"
  run_arrasto
  expect_status 24
  expect_first_error_lines \
    "arrasto: Entrada/nao_existe.txt, linha 1, valor 1 (nome do caso): fim do arquivo" \
    '^arrasto: severe \(24\): end-of-file during read, unit 1, file .*Entrada.nao_existe\.txt'
  [ -f "$WORK/Entrada/nao_existe.txt" ] && [ ! -s "$WORK/Entrada/nao_existe.txt" ] ||
    fail "o arquivo do caso nao foi criado vazio"
  expect_saida_files
  expect_launches "editor [dados.txt]" "editor [./Entrada/nao_existe.txt]"
}

# unquoted-name: dados.txt names "meu foguete.txt" without quotes. A hint
# comes first (the name stopped at the blank); then the run goes on as ever:
# Entrada/meu is created empty and its read ends with 24. A name that exists
# with a description after it gets no hint.
check_unquoted_name() {
  new_workdir
  use_golden_input cone-mm
  printf 'meu foguete.txt\r\n' >"$WORK/dados.txt"
  run_arrasto
  expect_status 24
  expect_first_error_lines \
    "arrasto: dica: em dados.txt o nome do arquivo do caso parou no espaco: \"meu\"; um nome com espacos vai entre apostrofos, como 'meu foguete.txt'" \
    '^arrasto: Entrada/meu, linha 1, valor 1 \(nome do caso\): fim do arquivo'
  expect_stderr_matches '^arrasto: severe \(24\): end-of-file during read, unit 1, file .*Entrada.meu'
  expect_launches "editor [dados.txt]" "editor [./Entrada/meu]"

  new_workdir
  use_golden_input cone-mm
  printf 'caso.txt o arquivo do caso\r\n' >"$WORK/dados.txt"
  run_arrasto
  expect_status 0
  expect_stderr_matches '^arrasto: aviso: '
  grep -q 'dica' "$WORK/.e2e/stderr" && fail "dica para um nome que existe"
}

# missing-entrada: started where there is no Entrada/: a hint names it
# before any editor opens; the run then fails at the case file's open (29).
check_missing_entrada() {
  new_workdir
  use_golden_input cone-mm
  rm -r "$WORK/Entrada"
  run_arrasto
  expect_status 29
  expect_first_error_lines \
    "arrasto: dica: falta a pasta Entrada/ nesta pasta de trabalho; o programa nao cria pastas: comece-o na pasta que tem dados.txt, Entrada/ e Saida/" \
    '^arrasto: severe \(29\): file not found, unit 1, file .*Entrada.caso\.txt'
}

# empty-dados: an empty dados.txt ends the run at its read, on unit 2.
check_empty_dados() {
  new_workdir
  : >"$WORK/dados.txt"
  run_arrasto
  expect_status 24
  expect_first_error_lines \
    "arrasto: dados.txt, linha 1, valor 1 (nome do arquivo do caso): fim do arquivo" \
    '^arrasto: severe \(24\): end-of-file during read, unit 2, file .*dados\.txt'
  expect_launches "editor [dados.txt]"
}

# bad-value LINE TEXT STATUS HINT: a case value that does not read as its
# type. Standard error starts with the line HINT that says where, then the
# numbered diagnostic.
check_bad_value() {
  new_workdir
  use_golden_input cone-mm
  set_case_line "$1" "$2"
  run_arrasto
  expect_status "$3"
  expect_first_error_lines "$4" "^arrasto: severe \\($3\\): .*, unit 1, file .*Entrada.caso\\.txt"
  expect_saida_files
}

# The first line of standard error is exactly $1 (with its CR LF), and the
# second matches $2.
expect_first_error_lines() {
  local -a lines
  mapfile -t lines <"$WORK/.e2e/stderr"
  [ "${lines[0]:-}" = "$1"$'\r' ] || fail "primeira linha de erro: '${lines[0]:-}'"
  [[ "${lines[1]:-}" =~ $2 ]] || fail "segunda linha de erro: '${lines[1]:-}'"
}

# example CASE [MACH [MACH2]]: a case of the bundled example runs with status 0.
# Without MACH it stays within every model limit and writes nothing on
# standard error; with it, its conical nose goes past Mach 1 and the one
# line on standard error says so, from Mach MACH on; with MACH2 the sweep
# also passes Mach 1.2, from MACH2 on.
check_example() {
  new_workdir
  cp "$DATA/../../exemplo/Entrada/$1" "$WORK/Entrada/$1"
  printf '%s\r\n' "$1" >"$WORK/dados.txt"
  run_arrasto
  expect_status 0
  local expected=""
  [ -n "${2:-}" ] && expected="arrasto: aviso: nariz conico acima de Mach 1: a formula da pressao do nariz nao tem ramo supersonico e cresce sem limite (a partir de Mach $2)"$'\r'
  [ -n "${3:-}" ] && expected+=$'\n'"$(classic_beyond_validation "$3")"$'\r'
  [ "$(cat "$WORK/.e2e/stderr")" = "$expected" ] ||
    fail "saida de erro: $(head -c 300 "$WORK/.e2e/stderr")"
  [ -s "$WORK/Comandos_Gnu.gnu" ] || fail "o exemplo nao chegou ao script"
}

# real-gnuplot [NAME]: the example's gnuplot stand-in runs the system's
# gnuplot on the script, with no screen and no standard input, and the
# picture is a PNG of 1280 by 720 pixels named after the case. NAME is a
# length (a case name of that many letters) or "acentuado" (Windows-1252
# letters in the case file, UTF-8 in the file names); without it the golden
# case runs. gnuplot writes nothing on standard error but its pause prompt.
check_real_gnuplot() {
  local name=Foguete_cone file_name=Foguete_cone i letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
  new_workdir
  use_golden_input cone-mm
  if [ "${1:-}" = acentuado ]; then
    name=$'Foguete_A\xe7a\xed' file_name=$'Foguete_A\xc3\xa7a\xc3\xad'
    set_case_line 1 "$name nome do caso"
  elif [ -n "${1:-}" ]; then
    name=""
    for ((i = 0; i < $1; i++)); do name+=${letters:i%26:1}; done
    file_name=$name
    set_case_line 1 "$name nome do caso"
  fi
  cp "$DATA/../../exemplo/gnuplot/wgnuplot" "$WORK/gnuplot/wgnuplot"
  (unset DISPLAY WAYLAND_DISPLAY; run_arrasto; exit "$STATUS")
  STATUS=$?
  expect_status 0
  # The cone case's model-limit warning, then gnuplot's pause prompt only.
  local warnings
  warnings=$(golden_warnings cone-mm | sed 's/$/\r/')
  [ "$(cat "$WORK/.e2e/stderr")" = "$warnings"$'\n'" Continua ? " ] ||
    fail "gnuplot escreveu na saida de erro: $(cat "$WORK/.e2e/stderr")"
  local png=$WORK/Saida/Curva_$file_name.png
  if [ ! -f "$png" ]; then
    fail "gnuplot nao escreveu ${png#"$WORK"/}"
  else
    # Signature, then the IHDR chunk: width and height as 4-byte big-endian.
    local header
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "nao e um PNG: $header"
    [ "${header:24:8}" = 49484452 ] || fail "sem IHDR: $header"
    [ $((16#${header:32:8})) -eq 1280 ] || fail "largura $((16#${header:32:8}))"
    [ $((16#${header:40:8})) -eq 720 ] || fail "altura $((16#${header:40:8}))"
  fi
}

# example-gnuplot-missing: the example's gnuplot/wgnuplot, as the Debian
# package installs it, on a system without gnuplot: it says how to install
# gnuplot there (apt), and the run goes on without the picture.
check_example_gnuplot_missing() {
  new_workdir
  use_golden_input cone-mm
  cp "$DATA/../../exemplo/gnuplot/wgnuplot" "$WORK/gnuplot/wgnuplot"
  mkdir -p "$WORK/bin"
  ln -s "$(command -v bash)" "$WORK/bin/bash"
  (cd "$WORK" && PATH="$WORK/bin" VISUAL="$WORK/.e2e/editor" EDITOR= $RUNNER "$ARRASTO" \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
  expect_status 0
  expect_stderr_matches '^wgnuplot: gnuplot nao esta instalado: instale-o com  sudo apt install gnuplot'
  grep -q 'install-deps' "$WORK/.e2e/stderr" && fail "dica de desenvolvedor"
  [ -s "$WORK/Saida/Foguete_cone.txt" ] || fail "a corrida nao seguiu"
}

check=${1:?"uso: harness.sh VERIFICACAO [ARGUMENTOS...]"}
shift
"check_${check//-/_}" "$@"
finish
