#!/usr/bin/env bash
# End-to-end checks of the traceback and of the console control events: the
# real program in a scratch working directory, made to fail at a known call
# or stopped by a signal while it waits for the editor.
#
#   traceback.sh CHECK [ARGS...]
#
# Environment as for harness.sh: ARRASTO (required), ARRASTO_RUNNER (e.g.
# wine for the Windows build), E2E_DATA (this folder), E2E_SCRATCH.
#
# The expected line of a program frame is looked up in the source, by a
# piece of text that only the active call's line holds, so the checks follow
# the code when lines move.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SOURCE_ROOT=$(cd "$DATA/../.." && pwd)
CR=$'\r'
UNKNOWN_COLUMNS="Unknown               Unknown  Unknown"
HEADER="Image              PC                Routine            Line        Source             "

# --- scratch working directory ------------------------------------------------

# Stand-ins that only log: an editor for $VISUAL and ./gnuplot/wgnuplot on
# Linux; Notepad.cmd and gnuplot\wgnuplot.cmd in the working directory, which
# the Windows command interpreter finds first, for the Windows build.
new_workdir() {
  mkdir -p "$SCRATCH_ROOT"
  WORK=$(mktemp -d "$SCRATCH_ROOT/arrasto_traceback.XXXXXX")
  mkdir -p "$WORK/Entrada" "$WORK/Saida" "$WORK/gnuplot" "$WORK/.e2e"
  cp "$GOLDEN/cone-mm/dados.txt" "$WORK/dados.txt"
  cp "$GOLDEN/cone-mm/Entrada/caso.txt" "$WORK/Entrada/caso.txt"
  chmod u+w "$WORK/dados.txt" "$WORK/Entrada/caso.txt"
  write_logging_stand_ins
}

run_arrasto() {
  (cd "$WORK" && VISUAL="$WORK/.e2e/editor" EDITOR= $RUNNER "$ARRASTO" \
     </dev/null >.e2e/stdout 2>.e2e/stderr)
  STATUS=$?
}

finish() { finish_checks "$WORK/.e2e/stderr"; }

# --- expectations ---------------------------------------------------------------

expect_status() {
  [ "$STATUS" -eq "$1" ] || fail "status de saida $STATUS, esperado $1"
}

# The line of `file` (below the source root) that holds `text`; it must be
# the only one.
source_line() {
  local file=$1 text=$2 lines
  lines=$(grep -nF -- "$text" "$SOURCE_ROOT/$file" | cut -d: -f1)
  if [ -z "$lines" ] || [ "$(echo "$lines" | wc -l)" -ne 1 ]; then
    fail "'$text' nao aparece uma so vez em $file"
    echo 0
    return
  fi
  echo "$lines"
}

# The columns after the code address for a program frame.
routine_columns() {
  local routine=$1 line=$2 source=$3
  printf '%-17.17s  %10d  %s' "$routine" "$line" "$source"
}

# Standard error holds the message line $1 and a traceback whose program
# frames are exactly the routines given after it, innermost first, each as
# "ROUTINE FILE TEXT" (TEXT finds the line of its active call in FILE). The
# program frames follow one another, with frames of the services before them
# and frames of the process start-up after them, all "Unknown".
# A line that comes before a diagnostic: where a failed read stood, or a
# model-limit warning of a run that got past its sweep. It is checked and
# taken off, so that the diagnostic and its traceback follow.
expect_error_line_first() {
  local first
  first=$(head -n 1 "$WORK/.e2e/stderr")
  [ "$first" = "$1$CR" ] || fail "linha de indicacao: '$first'"
  sed -i 1d "$WORK/.e2e/stderr"
}

expect_diagnostic_with_traceback() {
  local message=$1
  shift
  local -a lines expected=()
  mapfile -t lines <"$WORK/.e2e/stderr"
  [ "${lines[0]:-}" = "$message$CR" ] || fail "linha da mensagem: '${lines[0]:-}'"
  [ "${lines[1]:-}" = "$HEADER$CR" ] || fail "cabecalho: '${lines[1]:-}'"

  local frame routine file text
  for frame in "$@"; do
    read -r routine file text <<<"$frame"
    expected+=("$(routine_columns "$routine" "$(source_line "$file" "$text")" "${file##*/}")")
  done

  local module
  module=$(printf '%-17.17s' "$(basename "$ARRASTO")")
  local i first_program=-1 found=0 after_program=0
  for ((i = 2; i < ${#lines[@]}; i++)); do
    local line=${lines[i]}
    if ! [[ "$line" =~ ^(.{17})\ \ ([0-9A-F]{16})\ \ (.*)$CR$ ]]; then
      fail "linha de quadro mal formada: '$line'"
      continue
    fi
    local columns=${BASH_REMATCH[3]}
    if [ "$columns" = "$UNKNOWN_COLUMNS" ]; then
      [ "$found" -gt 0 ] && after_program=$((after_program + 1))
      continue
    fi
    if [ "$first_program" -lt 0 ]; then first_program=$i; fi
    if [ "$found" -ge ${#expected[@]} ] || [ "$after_program" -gt 0 ]; then
      fail "quadro do programa a mais: '$line'"
      continue
    fi
    [ "$columns" = "${expected[found]}" ] ||
      fail "quadro $found: '$columns', esperado '${expected[found]}'"
    [ "${BASH_REMATCH[1]}" = "$module" ] || fail "modulo '${BASH_REMATCH[1]}', esperado '$module'"
    found=$((found + 1))
  done
  [ "$found" -eq ${#expected[@]} ] || fail "$found quadros do programa, esperados ${#expected[@]}"
  [ "$first_program" -gt 2 ] || fail "nenhum quadro dos servicos antes dos do programa"
  [ "$after_program" -gt 0 ] || fail "nenhum quadro do inicio do processo depois dos do programa"
}

# Every frame of the traceback "Unknown": the thread that took a console
# event runs none of the program's routines.
expect_traceback_all_unknown() {
  local -a lines
  mapfile -t lines <"$WORK/.e2e/stderr"
  [ "${lines[1]:-}" = "$HEADER$CR" ] || fail "cabecalho: '${lines[1]:-}'"
  [ ${#lines[@]} -gt 2 ] || fail "traceback sem quadros"
  local i
  for ((i = 2; i < ${#lines[@]}; i++)); do
    [[ "${lines[i]}" =~ ^.{17}\ \ [0-9A-F]{16}\ \ $UNKNOWN_COLUMNS$CR$ ]] ||
      fail "quadro inesperado: '${lines[i]}'"
  done
}

expect_same_file() {
  cmp -s "$1" "$2" || fail "${1#"$WORK"/} difere de ${2#"$DATA"/}"
}

# --- checks -----------------------------------------------------------------------

# open-in-main: no Saida/ below the working directory: a hint names it at
# once; then the open of the curve file in run_case, which MAIN__ called,
# fails.
check_open_in_main() {
  new_workdir
  rmdir "$WORK/Saida"
  run_arrasto
  expect_status 29
  # First a hint that names the missing folder, then the diagnostic.
  local hint
  hint=$(head -n 1 "$WORK/.e2e/stderr")
  [[ "$hint" == "arrasto: dica: falta a pasta $(shown_path Saida/) "* ]] ||
    fail "sem a dica da pasta: '$hint'"
  sed -i 1d "$WORK/.e2e/stderr"
  expect_diagnostic_with_traceback \
    "arrasto: severe (29): file not found, unit 7, file $(full_path Saida/Curva_Foguete_cone.txt)" \
    "run_case driver/case_run.cc open_result(kCurveUnit," \
    "MAIN__ driver/Principal.cc run_case(in, outputs, model);"
}

# open-in-graficos: Comandos_Gnu.gnu is a directory, so GRAFICOS cannot open
# it; the curve files written before are complete.
check_open_in_graficos() {
  new_workdir
  mkdir "$WORK/Comandos_Gnu.gnu"
  run_arrasto
  expect_status 9
  local warning
  while read -r warning; do expect_error_line_first "$warning"; done < <(golden_warnings cone-mm)
  expect_error_line_first "arrasto: Comandos_Gnu.gnu: e uma pasta, nao um arquivo"
  expect_diagnostic_with_traceback \
    "arrasto: severe (9): permission to access file denied, unit 7, file $(full_path Comandos_Gnu.gnu)" \
    "GRAFICOS driver/Gnu.cc open_unit(kPlotScriptUnit," \
    "curve_files_closed driver/Principal.cc GRAFICOS(case_name);" \
    "run_case driver/case_run.cc out.stages->curve_files_closed(case_name, result.warnings);" \
    "MAIN__ driver/Principal.cc run_case(in, outputs, model);"
  expect_same_file "$WORK/Saida/Curva_Foguete_cone.txt" \
    "$GOLDEN/cone-mm/esperado/Saida/Curva_Foguete_cone.txt"
}

# read-in-read-case: the case file ends before its last value; the read
# fails in read_case, which MAIN__ called.
check_read_in_read_case() {
  new_workdir
  head -n 31 "$GOLDEN/cone-mm/Entrada/caso.txt" >"$WORK/Entrada/caso.txt"
  run_arrasto
  expect_status 24
  expect_error_line_first \
    "arrasto: $(shown_path Entrada/caso.txt), linha 31, valor 32 (comprimento do estopim): fim do arquivo - talvez falte um valor acima: 31 valores lidos antes deste, confira-os linha a linha"
  expect_diagnostic_with_traceback \
    "arrasto: severe (24): end-of-file during read, unit 1, file $(full_path Entrada/caso.txt)" \
    "read_case case/case_file.cc read_value(u, in.estopim_length, case_value_label(32));" \
    "MAIN__ driver/Principal.cc read_case(case_file_path(case_file_name), in, MissingFile::kCreate, extras);"
}

# The full path a diagnostic shows for a file below the working directory.
full_path() {
  if [ -n "$RUNNER" ]; then
    local path="$WORK/$1"
    echo "Z:${path//\//\\}"
  else
    echo "$WORK/$1"
  fi
}

# event SIGNAL NAME STATUS [group]: the signal comes while the editor shows
# the curve file (launch 3); the run ends with diagnostic 200 naming the
# event, the curve files complete and closed and nothing after them written.
# The editor started with no signal blocked. With "group" the signal goes to
# the whole process group, as from a terminal, and ends the editor too: the
# run must not go on after the launch.
check_event() {
  local signal=$1 name=$2 status=$3 target=${4:-program}
  [ -z "$RUNNER" ] || { echo "so para o programa nativo"; exit 0; }
  new_workdir
  # bash, which keeps the signal mask it was started with (dash clears it).
  cat >"$WORK/.e2e/editor" <<EOF
#!/usr/bin/env bash
exec 2>>"$WORK/.e2e/editor.err"
echo "editor \$*" >>"$WORK/.e2e/launches.log"
[ "\$(wc -l <"$WORK/.e2e/launches.log")" -eq 3 ] || exit 0
grep '^SigBlk:' /proc/self/status >"$WORK/.e2e/editor.sigblk"
echo \$\$ >"$WORK/.e2e/editor.pid"
sleep 30
echo "fim" >"$WORK/.e2e/editor.fim"
EOF
  # With job control the program starts with the default signal handling,
  # in a process group of its own, as from a terminal.
  set -m
  (cd "$WORK" && VISUAL="$WORK/.e2e/editor" EDITOR= exec "$ARRASTO" \
     </dev/null >.e2e/stdout 2>.e2e/stderr) &
  local pid=$!
  set +m
  local waited=0
  while [ ! -s "$WORK/.e2e/editor.pid" ] && [ "$waited" -lt 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  [ -s "$WORK/.e2e/editor.pid" ] || fail "o editor nao chegou ao arquivo da curva"

  if [ "$target" = group ]; then
    kill -s "$signal" -- "-$pid"
  else
    kill -s "$signal" "$pid"
  fi
  wait "$pid"
  STATUS=$?
  local editor_pid
  editor_pid=$(cat "$WORK/.e2e/editor.pid" 2>/dev/null)
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null

  expect_status "$status"
  # The sweep of the cone case was done: its model-limit warning came first.
  local warning
  while read -r warning; do expect_error_line_first "$warning"; done < <(golden_warnings cone-mm)
  local first
  first=$(head -n 1 "$WORK/.e2e/stderr")
  [ "$first" = "arrasto: error (200): program aborting due to $name event$CR" ] ||
    fail "linha da mensagem: '$first'"
  expect_traceback_all_unknown
  grep -q '^SigBlk:[[:space:]]*0*$' "$WORK/.e2e/editor.sigblk" ||
    fail "o editor comecou com sinais bloqueados: $(cat "$WORK/.e2e/editor.sigblk")"
  local prefix
  for prefix in Curva_ "Curva_trajet"$'\xc3\xb3'"ria_"; do
    expect_same_file "$WORK/Saida/${prefix}Foguete_cone.txt" \
      "$GOLDEN/cone-mm/esperado/Saida/${prefix}Foguete_cone.txt"
  done
  [ ! -e "$WORK/Comandos_Gnu.gnu" ] || fail "script escrito depois do evento"
  [ ! -e "$WORK/Saida/Foguete_cone.txt" ] || fail "relatorio escrito depois do evento"
}

check=${1:?"uso: traceback.sh VERIFICACAO [ARGUMENTOS...]"}
shift
"check_${check//-/_}" "$@"
finish
